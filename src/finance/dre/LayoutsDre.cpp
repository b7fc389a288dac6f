/*
 * Reads income statement layouts and their lines from the database, and has server functions store
 * or delete them. LayoutsSql works on a connection it only refers to, which must outlive it.
 * preencheLista connects and fills a combo box inside one guarded step, with falha describing how
 * an error is shown. separaChave works on the lines once read, splitting their keys without
 * touching the database.
 */
#include "finance/dre/LayoutsDre.h"

#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/dre/frm_DreInfDet.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace dre
{
namespace
{
const QString SqlListaLayouts = QStringLiteral("SELECT id_dre, desc_dre FROM dre_pai ORDER BY id_dre");
// The "C" collation orders keys by byte value whatever the database locale, and id_dre_f settles
// equal keys. linhas reads the columns by position, so changing their order here means changing
// the indexes there.
const QString SqlLinhasLayout =
    QStringLiteral("SELECT id_dre_f, id_dre_fk, chave, desc1, desc2, oper, tipo FROM dre_filho "
                   "WHERE id_dre_fk = :id ORDER BY chave COLLATE \"C\", id_dre_f");
const QString SqlGrava = QStringLiteral("SELECT ins_dre_001(:id_nfp, :desc_drep, :tripap) AS retorno");
const QString SqlExclui = QStringLiteral("SELECT del_dre_001(:id_nfp, :desc_drep, :tripap) AS retorno");
} // namespace

// For type C, the 13-character key AB12300000042 splits at 13 - 8 = 5 into owner AB123 and operand
// 00000042. A key shorter than its operand's length gives an empty owner and the whole key as
// operand.
Chave separaChave(const Linha &l)
{
    const QString &k = l.chave;
    if (l.tipo == u"C")
        return {k.left(qMax(0, int(k.size()) - 8)), k.right(8)};
    if (l.tipo == u"F")
        return {k.left(qMax(0, int(k.size()) - 2)), k.right(2)};
    if (l.tipo == u"V")
    {
        // the longest code it ends with: ESTO_INI before a shorter code that might close it
        QString achado;
        // The key must be longer than the code, so a match never leaves the owner empty. Comparing
        // with the length found so far makes the result independent of the order of the codes.
        for (const QString &c : TfrmDreInfDet::codigosVariaveis())
            if (k.endsWith(c) && k.size() > c.size() && c.size() > achado.size())
                achado = c;
        if (!achado.isEmpty())
            return {k.left(k.size() - achado.size()), achado};
    }
    // Other types, and variables with no matching code, split after 5 characters. A key of 5 or
    // fewer leaves the operand empty.
    return {k.left(5), k.mid(5)};
}

janelas::Falha falha(const QString &local)
{
    return {.local = local,
            .texto = janelas::SemConexao,
            .titulo = janelas::TituloConexao,
            .tituloDetalhe = QStringLiteral("DRE")};
}

bool preencheLista(TFormBase *janela, QComboBox *lista, const QString &local)
{
    lista->clear();
    const bool ok = janelas::passoBanco(janela, falha(local),
                                        [&]
                                        {
                                            janelas::conecta(janela);
                                            lista->addItems(LayoutsSql(janela->meios().banco.conexao()).entradas());
                                        });
    // Qt selects the first entry when items are added to an empty combo box, so the selection is
    // removed after filling.
    lista->setCurrentIndex(-1);
    return ok;
}

// Both fields are returned through the reference parameters and belong to dono. The layout is
// created without a parent, so the caller has to place it in one.
QHBoxLayout *cabecalhoDialogo(QWidget *dono, QLineEdit *&codigo, QLineEdit *&tipo, int larguraTipo)
{
    codigo = new QLineEdit(dono);
    codigo->setObjectName(QStringLiteral("edtCodigo"));
    codigo->setFixedWidth(70);
    tipo = new QLineEdit(dono);
    tipo->setObjectName(QStringLiteral("edtTipo"));
    tipo->setFixedWidth(larguraTipo);
    auto *linha = new QHBoxLayout;
    linha->addWidget(codigo);
    linha->addSpacing(12);
    linha->addWidget(janelas::rotulo(QStringLiteral("Tipo"), dono));
    linha->addWidget(tipo);
    linha->addStretch();
    for (QLineEdit *e : {codigo, tipo})
        e->setEnabled(false);
    return linha;
}

QString entrada(const QString &nome, int id)
{
    return QStringLiteral("| %1 | %2 | ").arg(nome).arg(id);
}

QStringList LayoutsSql::entradas()
{
    db::DbQuery q(&m_conexao);
    q.Open(SqlListaLayouts);
    QStringList l;
    for (; !q.Eof(); q.Next())
        l << entrada(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    return l;
}

QList<Linha> LayoutsSql::linhas(int id)
{
    db::DbQuery q(&m_conexao);
    q.setSql(SqlLinhasLayout);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.Open();
    QList<Linha> l;
    for (; !q.Eof(); q.Next())
        l << Linha{q.Fields(2).AsString(), q.Fields(3).AsString(), q.Fields(4).AsString(), q.Fields(5).AsString(),
                   q.Fields(6).AsString()};
    return l;
}

namespace
{
// The function is called through a SELECT, so its answer is read as the first column of a row. No
// row gives an empty text, which does not equal the "OK" that grava and exclui look for.
QString chama(db::DbConnection &c, const QString &sql, int id, const QString &nome, const QString &tripa)
{
    db::DbQuery q(&c);
    q.setSql(sql);
    q.ParamByName(QStringLiteral("id_nfp")).setAsInteger(id);
    q.ParamByName(QStringLiteral("desc_drep")).setAsString(nome);
    q.ParamByName(QStringLiteral("tripap")).setAsString(tripa);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString();
}
} // namespace

db::FunctionAnswer LayoutsSql::grava(int id, const QString &nome, const QString &tripa)
{
    return db::wholeAnswerOf(chama(m_conexao, SqlGrava, id, nome, tripa), u"OK");
}

db::FunctionAnswer LayoutsSql::exclui(int id, const QString &nome, const QString &tripa)
{
    return db::wholeAnswerOf(chama(m_conexao, SqlExclui, id, nome, tripa), u"OK");
}
} // namespace dre
