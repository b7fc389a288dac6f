/*
 * Builds the texts a new product is saved from and performs the save. The pack functions turn grid
 * rows, stores or a single code into rows with a fixed number of fields, which travel in
 * ProdutoNovo. gravaProduto hands them by name to the server function, takes the new id from its
 * answer through idDoRetorno, and then writes the picture and the family marks on the same
 * connection. One commit closes all of it, and Gravacao::etapa tells how far the save got.
 */
#include "catalog/inclusao/GravaProduto.h"

#include "catalog/codigos/CodigosComum.h"
#include "core/FuncoesGeraisBase.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/StringGrid.h"

namespace inclusao
{
namespace
{
const QString SqlImagem = QStringLiteral("INSERT INTO imagens (id_prod_fk, imagem) VALUES (:idfk, :imge)");
const QString SqlFamilia = QStringLiteral("UPDATE produtos SET grupo_familia = :grupo WHERE id_produto = :id");
const QString Branco = QStringLiteral(" ");

QString campo(const QString &v)
{
    return TFuncGeraisBase::campoTripa(v);
}

QString ponto(const QString &v)
{
    return campo(v.trimmed().replace(u',', u'.'));
}

// Rows leave no mark of their own: {a, b} and {c, d} become "a|b|c|d". A row can only be found
// again by counting fields, so the rows of one pack must all have the same number of them.
QString junta(const QList<QStringList> &linhas)
{
    QStringList campos;
    for (const QStringList &l : linhas)
        campos << l;
    return campos.join(u'|');
}
} // namespace

const QStringList &nomesArgumentos()
{
// The names come from the same macro list as ArgProduto, so nomes[i] and campos[i] belong to the
// same input; gravaProduto binds them by this index.
#define VELQUOR_NOME(n) QStringLiteral(#n),
    static const QStringList nomes = {VELQUOR_PRODUTO_ARGS(VELQUOR_NOME)};
#undef VELQUOR_NOME
    return nomes;
}

QString decimal(const QString &texto)
{
    return TFuncGeraisBase::So_Numerosv(texto).replace(u',', u'.');
}

QString decimalOuZero(const QString &texto)
{
    return texto.isEmpty() ? QStringLiteral("0") : decimal(texto);
}

QString pacoteEans(StringGrid &grid)
{
    using namespace codigos;
    QList<QStringList> linhas;
    QString tipo;
    for (int r = 1; r < grid.RowCount(); ++r)
    {
        if (grid.Cells(EanCodigo, r).trimmed().size() <= 1)
            continue;
        // Filled in the grid itself, so the ponto calls below never meet an empty cell.
        for (int c : {EanQtdEmb, EanPercentual, EanQtdAtac, EanDescAtac})
            if (grid.Cells(c, r).trimmed().isEmpty())
                grid.setCells(c, r, QStringLiteral("0"));
        const QString t = grid.Cells(EanTipoPreco, r).trimmed();
        if (t == u"Proporc." || t == u"Proporcional")
            tipo = QStringLiteral("0");
        else if (t == u"Desconto")
            tipo = QStringLiteral("1");
        else if (t == u"Não Vende")
            tipo = QStringLiteral("2");
        // Only the exact word gives "0"; any other text, an empty cell included, gives "1".
        const auto flag = [&](int c, QStringView zero) {
            return grid.Cells(c, r).trimmed() == zero ? QStringLiteral("0") : QStringLiteral("1");
        };
        linhas << QStringList{campo(grid.Cells(EanCodigo, r).trimmed()), ponto(grid.Cells(EanQtdEmb, r)),
                              flag(EanMultDiv, u"Multiplica"), ponto(grid.Cells(EanPercentual, r)),
                              flag(EanAtacado, u"Não"), ponto(grid.Cells(EanQtdAtac, r)),
                              ponto(grid.Cells(EanDescAtac, r)), flag(EanEcommerce, u"Não"), tipo};
    }
    return junta(linhas);
}

QString pacoteEanUnico(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (TFuncGeraisBase::So_NumerosT(c).remove(u'0').isEmpty())
        return {};
    // The zeros follow the field order of pacoteEans: "Multiplica", percentage 0, "Não",
    // EanQtdAtac and EanDescAtac 0, "Não" and "Proporcional".
    const QString z = QStringLiteral("0");
    return junta({QStringList{campo(c), QStringLiteral("1"), z, z, z, z, z, z, z}});
}

QString pacoteFornec(const StringGrid &grid)
{
    QList<QStringList> linhas;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(codigos::FornecCnpj, r).trimmed().size() > 1)
            linhas << QStringList{TFuncGeraisBase::So_NumerosT(grid.Cells(codigos::FornecCnpj, r).trimmed()),
                                  campo(grid.Cells(codigos::FornecCodigo, r).trimmed())};
    return junta(linhas);
}

QString pacoteComposto(const StringGrid &grid)
{
    // A dot is taken as a thousands mark and dropped before the comma becomes the decimal point:
    // "1.234,50" is sent as "1234.50". In the opposite order the new decimal point would be
    // dropped too.
    const auto numero = [](QString v) { return campo(v.trimmed().remove(u'.').replace(u',', u'.')); };
    QList<QStringList> linhas;
    // Column 1 decides whether the row counts, though it is not sent itself.
    for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cells(1, r).trimmed().size() > 1)
            linhas << QStringList{campo(grid.Cells(0, r).trimmed()), numero(grid.Cells(2, r)),
                                  campo(grid.Cells(3, r).trimmed().left(1)), campo(grid.Cells(4, r).trimmed().left(1)),
                                  numero(grid.Cells(5, r))};
    return junta(linhas);
}

QString pacoteLojas(const QStringList &lojas, int quantidade, const QString &precoBase, const QString &usuario,
                    const QDate &hoje, const QTime &agora, const QStringList &deposito)
{
    constexpr int PrimeiroDeposito = 31; // localizacao, field 32
    const QString dia = TFuncGeraisBase::Dat_Car(hoje);
    const QString z = QStringLiteral("0"), b = Branco, um = QStringLiteral("1");
    QList<QStringList> linhas;
    // Entry 0 of the list is passed over, and the second test ends the loop when the list is
    // shorter than quantidade.
    for (int i = 1; i <= quantidade && i < lojas.size(); ++i)
    {
        // a product just registered is active in every store (status 0; 1 is "Desativado")
        linhas << QStringList{z, lojas[i].left(2), z, z, z, decimal(precoBase), z, z, z, z, b, dia, b, dia, z,
                              campo(usuario), um, agora.toString(QStringLiteral("hh:mm:ss")), b, b, b, b, z, b, b,
                              b, b, um, um, b, z, b, b, z, z, z, um, z, z, z, z, z, z, z, z, z,
                              QStringLiteral("45"), QStringLiteral("5"), z, z, b, b, um, um, um, b, b, b, b, b,
                              QStringLiteral("001"), z};
        // deposito[0] lands on index 31 and deposito[24] on index 55, the 56th field. The bound of
        // 62 keeps a longer list from writing past the row.
        for (int d = 0; d < deposito.size() && PrimeiroDeposito + d < 62; ++d)
            if (!deposito[d].isEmpty())
                linhas.last()[PrimeiroDeposito + d] = deposito[d];
    }
    return junta(linhas);
}

QString pacoteEcommerce(const QString &descricao, const QString &depSec, const QString &nomeImagem,
                        const QString &detalhe, const QDate &hoje)
{
    const auto ouBranco = [](const QString &v) { return v.isEmpty() ? Branco : campo(v); };
    const QString dia = TFuncGeraisBase::Dat_Car(hoje);
    return QStringList{QStringLiteral("0"), QStringLiteral("0"), ouBranco(descricao),
                       depSec.trimmed().size() < 6 ? Branco : campo(depSec), ouBranco(nomeImagem),
                       ouBranco(detalhe), dia, dia}
        .join(u'|');
}

qint64 idDoRetorno(const QString &retorno)
{
    if (!retorno.startsWith(u"Ok"))
        return 0;
    // Skips the five characters of "Ok - ". "Ok - 1234 - text" leaves "1234 - text", cut below to
    // "1234"; a bare "Ok" leaves nothing, so the conversion fails and the result is 0.
    QString resto = retorno.mid(5);
    const int fim = resto.indexOf(QLatin1String(" - "));
    if (fim >= 0)
        resto.truncate(fim);
    bool ok = false;
    const qint64 id = resto.trimmed().toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

Gravacao gravaProduto(db::DbConnection &conexao, const ProdutoNovo &produto, const QByteArray &imagem,
                      bool grupoFamilia, const QList<MembroFamilia> &membros)
{
    // etapa starts as Chamada and moves on just before each step, so in the catch it already names
    // the step that threw. A failing commit is reported under the last step begun. Only DbError is
    // caught here; other exceptions reach the caller.
    Gravacao g;
    try
    {
        db::DbTransaction tx(conexao);
        db::DbStoredProc sp(&conexao);
        sp.setStoredProcName(QStringLiteral("ins_Produto_001"));
        const QStringList &nomes = nomesArgumentos();
        for (int i = 0; i < nomes.size(); ++i)
            sp.ParamByName(nomes[i]).setAsString(produto.campos[std::size_t(i)]);
        sp.ParamByName(QStringLiteral("eansP")).setAsString(produto.eans);
        sp.ParamByName(QStringLiteral("fornec_codigosP")).setAsString(produto.fornecCodigos);
        sp.ParamByName(QStringLiteral("compostoP")).setAsString(produto.composto);
        sp.ParamByName(QStringLiteral("prodextP")).setAsString(produto.lojas);
        sp.ParamByName(QStringLiteral("ibscbs")).setAsString(produto.ibscbs);
        sp.ParamByName(QStringLiteral("ecommerceP")).setAsString(produto.ecommerce);
        sp.ExecProc();
        const db::FunctionAnswer resposta = db::answerOf(sp);
        g.id = idDoRetorno(resposta.text);
        // An "Ok" without a usable id is a failure too, because the picture row needs the id.
        // Returning here skips the commit.
        if (!resposta || g.id == 0)
        {
            g.erro = resposta.text;
            g.id = 0;
            return g;
        }
        db::DbQuery q(&conexao);
        if (!imagem.isEmpty())
        {
            g.etapa = Gravacao::Imagem;
            q.setSql(SqlImagem);
            q.ParamByName(QStringLiteral("idfk")).setAsInteger(g.id);
            q.ParamByName(QStringLiteral("imge")).setValue(imagem);
            q.ExecSQL();
        }
        if (grupoFamilia)
        {
            g.etapa = Gravacao::Familia;
            q.setSql(SqlFamilia);
            // The statement is set once and only its parameters change. Unmarked members are
            // written as well, with "0", so an earlier mark can be taken away.
            for (const MembroFamilia &m : membros)
            {
                q.ParamByName(QStringLiteral("grupo")).setAsString(m.grupo ? QStringLiteral("1") : QStringLiteral("0"));
                q.ParamByName(QStringLiteral("id")).setAsInteger(m.id);
                q.ExecSQL();
            }
        }
        tx.commit();
        g.etapa = Gravacao::Gravado;
    }
    catch (const db::DbError &e)
    {
        // the transaction rolled back: nothing of this save is kept
        g.erro = e.message().trimmed();
        // The id may already have been read from the answer, but its product was undone with the
        // transaction.
        g.id = 0;
    }
    return g;
}
} // namespace inclusao
