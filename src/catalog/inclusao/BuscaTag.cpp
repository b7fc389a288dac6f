/*
 * Answers one typed code with one database look-up. buscaPorTag takes the window's constant
 * profile from perfilBusca, shows the wait sign, connects, lets InclusaoSql prepare the statement
 * and reads the whole answer as text before it touches a field. It then writes the first row into
 * the window's fields, or the family rows into the grid. Failures to connect or to open the
 * statement pass through avisaFalha, which words them as the profile says. The text pCstPisRec
 * travels in and out by reference, so the caller has to load it before the call and judge it
 * afterwards.
 */
#include "catalog/inclusao/BuscaTag.h"

#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/StringGrid.h"

#include <QHash>
#include <QLineEdit>

namespace inclusao
{
namespace
{
using campos::t;

// Both the tag that callers pass and the title of the family warning. CamposFiscais compares
// against its own literal of this word, so a change here has to be made there too.
const QString Familia = t("Família");

const QHash<QString, QString> &mensagensTag()
{
    static const QHash<QString, QString> m = {{Familia, t("Erro de Leitura Família")},
                                              {QStringLiteral("NCM"), t("Erro de Leitura NCM")},
                                              {QStringLiteral("CFOP"), t("Erro de Leitura CFOP")},
                                              {QStringLiteral("NatRec"), t("Erro de Leitura Nat.Receitas")},
                                              {QStringLiteral("Benef"), t("Erro de Leitura Benef.Fiscal")},
                                              {QStringLiteral("Cbs"), t("Erro de Leitura Cbs/Ibs")},
                                              {QStringLiteral("Perfiscal"), t("Erro de Leitura Perfil Fiscal")}};
    return m;
}

// Up to two notices for one failure: the lost connection, then the tag's own text. A profile may
// turn either off, so a failure can also pass in silence, as "Cbs" does in AlteracaoMono's sibling
// profile Alteracao once the connection notice is given, because its cbsFalhou is empty.
void avisaFalha(TFormBase &janela, const PerfilBusca &p, const QString &tag, const QString &erro)
{
    if (p.semConexao)
        janelas::avisaSemConexao(&janela);
    if (!p.porTag)
        return;
    QString texto = tag == u"Cbs" ? p.cbsFalhou : mensagensTag().value(tag);
    if (texto.isEmpty())
        return;
    if (p.textoDoErro)
        texto += (tag == u"Benef" ? QStringLiteral(" : ") : QStringLiteral(": ")) + erro;
    janela.Mensagem(texto, p.tituloTag);
}

// Two blanks instead of an empty text for a row whose third column is not "1".
QString marca(const QString &grupo)
{
    return grupo == u"1" ? QStringLiteral("OK") : QStringLiteral("  ");
}

// Writes a family member to a given grid row, adding rows until that row exists: with RowCount 2
// and linha 4 the grid grows to 5. Missing columns come out empty, since value() tolerates an
// index past the end.
void escreve(StringGrid &g, int linha, const QStringList &r)
{
    while (g.RowCount() <= linha)
        g.setRowCount(g.RowCount() + 1);
    g.setCells(2, linha, marca(r.value(2)));
    g.setCells(0, linha, r.value(0));
    g.setCells(1, linha, r.value(1));
}

// The alteration's family rows: the product itself is left out, a member already listed keeps its row.
void familiaAlteracao(StringGrid &g, const QList<QStringList> &linhas, const QString &proprio)
{
    int contador = 0;
    for (const QStringList &r : linhas)
    {
        const QString id = r.value(0).trimmed();
        if (id == proprio)
            continue;
        // -1 stands for none. The scan starts at row 1, so row 0 is never matched or filled, and
        // it stops only at a match, so a blank row is used only once the id is known to be absent.
        // With rows 1 to 3 holding 12, blank and 15, id 15 keeps row 3 and id 20 goes to row 2.
        int achada = -1, livre = -1;
        for (int l = 1; l < g.RowCount() && achada < 0; ++l)
        {
            const QString celula = g.Cells(0, l).trimmed();
            if (celula == id)
                achada = l;
            else if (celula.isEmpty() && livre < 0)
                livre = l;
        }
        // Without a free row the index is RowCount itself, one past the last row, and escreve adds
        // that row.
        if (achada < 0)
            escreve(g, livre < 0 ? g.RowCount() : livre, r);
        // Counts members already listed as well as new ones; the grid is kept at no fewer rows
        // than this count.
        ++contador;
        if (g.RowCount() < contador)
            g.setRowCount(g.RowCount() + 1);
    }
}
} // namespace

// The profiles are built on the first call and live until the program ends, so callers may keep
// the reference. Their values are positional and follow the field order of PerfilBusca; several
// neighbours are bool, so a field inserted in the middle could shift them without a compile error.
const PerfilBusca &perfilBusca(JanelaProduto janela)
{
    using A = PerfilBusca::Aguarde;
    using F = PerfilBusca::Familia;
    // Familia is the tag text here, while F names the enum of the same name. "Cbs" has to stay
    // last, because the reduced profile takes the first five entries to leave it out.
    const QStringList seis = {Familia,          QStringLiteral("NCM"),   QStringLiteral("CFOP"),
                              QStringLiteral("NatRec"), QStringLiteral("Benef"), QStringLiteral("Cbs")};
    static const PerfilBusca alteracao{seis, A::MostraEsconde, true, true, t("Erro Carregando Tabela"), false, {}, {},
                                       false, F::Alteracao};
    static const PerfilBusca alteracaoMono{seis, A::MostraEsconde, false, true, {}, false,
                                           t("Erro de Leitura Cbs/Ibs: "), {}, false, F::Alteracao};
    static const PerfilBusca inclusao{seis + QStringList{QStringLiteral("Perfiscal")},
                                      A::MostraSo,
                                      true,
                                      true,
                                      t("Erro Carregando Tabela"),
                                      true,
                                      t("Erro de Leitura Cbs/Ibs"),
                                      QStringLiteral("000"),
                                      true,
                                      F::Registro};
    static const PerfilBusca inclusaoMono{seis, A::MostraSo, true, false, {}, false, {}, QStringLiteral("000"), true,
                                          F::Registro};
    static const PerfilBusca reduzida{seis.mid(0, 5), A::Nenhum, true, false, {}, false, {}, QStringLiteral("000"),
                                      true, F::Aviso};
    switch (janela)
    {
    case JanelaProduto::Alteracao:
        return alteracao;
    case JanelaProduto::AlteracaoMono:
        return alteracaoMono;
    case JanelaProduto::Inclusao:
        return inclusao;
    case JanelaProduto::InclusaoMono:
        return inclusaoMono;
    case JanelaProduto::Reduzida:
        break;
    }
    return reduzida;
}

bool buscaPorTag(TFormBase &janela, JanelaProduto tipo, const AlvosBusca &alvos, const QString &tag,
                 const QString &codigo, QString &pCstPisRec, const QString &cst)
{
    // A tag the profile does not list, such as "Cbs" in Reduzida, is answered false before any
    // sign, connection or message.
    const PerfilBusca &p = perfilBusca(tipo);
    if (!p.tags.contains(tag))
        return false;
    // Showing works in both sign modes, hiding only in MostraEsconde. Under MostraSo the calls
    // with false do nothing and the caller has to take the sign down.
    const auto aguarde = [&](bool mostra) {
        if (alvos.aguarde && p.aguarde != PerfilBusca::Aguarde::Nenhum &&
            (mostra || p.aguarde == PerfilBusca::Aguarde::MostraEsconde))
            alvos.aguarde(mostra);
    };
    // Returns false so that a failing step can report and leave in one statement.
    const auto falhou = [&](const QString &erro) {
        aguarde(false);
        avisaFalha(janela, p, tag, erro);
        return false;
    };
    aguarde(true);
    if (const ResultadoBanco conectou = janela.meios().banco.Conecta(); !conectou)
        return falhou(conectou.erro.trimmed());

    // A CBS/IBS id is a number: anything else is simply not found.
    const QString chave = codigo.trimmed();
    // A key that So_NumerosT would alter, or an empty one, skips the statement. The list then
    // stays empty and the not-found branch below clears edtIdCbs.
    const bool cbsInvalido = tag == u"Cbs" && (chave.isEmpty() || TFuncGerais::So_NumerosT(chave) != chave);
    QList<QStringList> linhas;
    if (!cbsInvalido)
    {
        db::DbQuery q(&janela.meios().banco.conexao());
        try
        {
            // The number conversion drops leading zeros, so "007" is searched as "7"; digits too
            // many for 64 bits become 0. The CST reaches the statement only for "NatRec" in
            // profiles that ask for it, otherwise it goes in empty.
            InclusaoSql::prepara(q, tag, tag == u"Cbs" ? QString::number(chave.toLongLong()) : chave,
                                 p.natRecPorCst && tag == u"NatRec" ? cst : QString());
            q.Open();
        }
        catch (const db::DbError &e)
        {
            return falhou(janelas::textoErro(e).trimmed());
        }
        // Reading has its own handler because its message is shown whatever the profile's porTag
        // says. Nothing has been written to the window yet, so a failure halfway leaves the fields
        // as they were.
        try
        {
            for (; !q.Eof(); q.Next())
            {
                QStringList l;
                // NULL becomes an empty text, so the code below cannot tell the two apart.
                for (int i = 0; i < q.FieldCount(); ++i)
                    l << (q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString());
                linhas << l;
            }
            q.Close();
        }
        catch (const db::DbError &e)
        {
            aguarde(false);
            janela.Mensagem(t("Erro de Leitura, Query 2: ") + janelas::textoErro(e).trimmed(),
                            t("Erro Carregando Tabela "));
            return false;
        }
    }

    bool achou = !linhas.isEmpty();
    if (tag == Familia)
    {
        // A product without family members is a valid answer, so an empty result still counts as
        // success.
        achou = true;
        if (p.familia == PerfilBusca::Familia::Aviso && !linhas.isEmpty())
        {
            janela.Mensagem(t("ATENÇÃO: Item com similaridade de Família. Acrescente a Família posteriormete se Desejar"),
                            Familia);
            achou = false;
        }
        else if (alvos.Grid_Vinculos && p.familia == PerfilBusca::Familia::Registro)
            for (int i = 0; i < linhas.size(); ++i)
                escreve(*alvos.Grid_Vinculos, i + 1, linhas[i]);
        else if (alvos.Grid_Vinculos && p.familia == PerfilBusca::Familia::Alteracao)
            familiaAlteracao(*alvos.Grid_Vinculos, linhas, alvos.idProprio ? alvos.idProprio().trimmed() : QString());
    }
    else if (linhas.isEmpty())
    {
        // "CFOP", "Benef" and "Perfiscal" change no field when nothing is found, so a caller that
        // wants the old description gone clears it first. pCstPisRec also stays as it came in.
        if (tag == u"Cbs" && alvos.edtIdCbs)
            alvos.edtIdCbs->clear();
        else if (tag == u"NCM" && alvos.edt_Desc_NCM)
            alvos.edt_Desc_NCM->clear();
        else if (tag == u"NatRec" && alvos.edt_NatRec)
            alvos.edt_NatRec->setText(p.natRecVazia);
    }
    else
    {
        // Only the first row counts. A "Perfiscal" row is copied nowhere; the caller learns just
        // that it exists.
        const QStringList &r = linhas.first();
        if (tag == u"NCM" && alvos.edt_Desc_NCM)
            alvos.edt_Desc_NCM->setText(r.value(1));
        else if (tag == u"CFOP" && alvos.edt_DescCFOP)
            alvos.edt_DescCFOP->setText(r.value(1));
        else if (tag == u"NatRec")
        {
            if (alvos.descReceita)
                alvos.descReceita(r.value(3));
            // Column 4 carries the nature's CSTs, which edt_NatRecKeyPress then compares with the
            // product's own.
            pCstPisRec = r.value(4);
        }
        else if (tag == u"Benef")
        {
            if (alvos.edt_DescBenef)
                alvos.edt_DescBenef->setText(r.value(7));
            // The order mirrors columns 1 to 6 of the statement. With "40" coming in, index 2
            // matches and column 3 is read: an "N" there turns the text into "ER". A CST outside
            // this list passes unchanged.
            static const char *const csts[] = {"20", "30", "40", "51", "70", "90"};
            for (int i = 0; i < 6; ++i)
                if (pCstPisRec == QLatin1String(csts[i]) && r.value(i + 1) == u"N")
                    pCstPisRec = QStringLiteral("ER");
        }
        else if (tag == u"Cbs")
        {
            // The order mirrors columns 0 to 6 of the statement; edtIdCbs is not among them and
            // keeps what was typed.
            QLineEdit *const campos[] = {alvos.edtCstIbs, alvos.edtClassCbs, alvos.edtPerCbs, alvos.edtRedCbs,
                                         alvos.edtPerIs,  alvos.edtPerSuf,   alvos.edtPerMun};
            for (int i = 0; i < 7; ++i)
                if (campos[i])
                    campos[i]->setText(r.value(i));
        }
    }
    aguarde(false);
    return achou;
}
} // namespace inclusao
