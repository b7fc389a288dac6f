/*
 * Runs the two stored procedures behind the inclusion windows and supplies the statements of their
 * look-ups. listas and similar execute at once and return the output parameters as raw text for
 * the caller to split; prepara just loads a statement and its parameters into the caller's query,
 * and running it is left to the caller. The object holds a reference to the connection, which must
 * therefore outlive it.
 */
#include "catalog/inclusao/dados/InclusaoSql.h"

#include "core/ResultadoDe.h"
#include "platform/db/DbQuery.h"

#include <QHash>

namespace inclusao
{
namespace
{
// Family members: every spelling of the key's quantity ("2", "2,00") is one family.
const QHash<QString, QString> &consultas()
{
    // Built on the first call and kept. Each statement names its parameter :valor, the name
    // prepara binds for all kinds; the ::text casts let an id be compared with a value bound as
    // text.
    static const QHash<QString, QString> c = {
        {QStringLiteral("Família"),
         QStringLiteral("SELECT id_produto, descricao, grupo_familia, familia FROM produtos "
                        "WHERE familia_normal(familia) = familia_normal(:valor) ORDER BY id_produto")},
        {QStringLiteral("NCM"), QStringLiteral("SELECT id_ncm, descncm FROM ncm WHERE id_ncm = :valor")},
        {QStringLiteral("CFOP"), QStringLiteral("SELECT id_cfop, desccfop FROM cfop WHERE id_cfop = :valor")},
        {QStringLiteral("NatRec"),
         QStringLiteral("SELECT receita, aliq_pis, aliq_cof, \"desc\", cst FROM nat_receita WHERE receita = :valor "
                        "ORDER BY cst")},
        {QStringLiteral("Benef"),
         QStringLiteral("SELECT codigo, cst20, cst30, cst40, cst51, cst70, cst90, \"desc\" FROM beneficios_icms "
                        "WHERE codigo = :valor")},
        {QStringLiteral("Cbs"),
         QStringLiteral("SELECT cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pis, pibs_suf, pibs_mun FROM ibs_cbs "
                        "WHERE id_ibs_cbs::text = :valor")},
        {QStringLiteral("Perfiscal"),
         QStringLiteral("SELECT id_perfil_fiscal, desc_perfil FROM perfil_fiscal WHERE id_perfil_fiscal::text = :valor")}};
    return c;
}
} // namespace

Listas InclusaoSql::listas()
{
    db::DbStoredProc sp(&m_conexao);
    sp.setStoredProcName(QStringLiteral("sel_Produtos_004"));
    sp.ExecProc();
    const auto saida = [&sp](const char *nome) { return sp.ParamByName(QString::fromLatin1(nome)).AsString(); };
    // The order must follow the members of Listas, since the values are matched by position.
    return {saida("retNomeProdutos"), saida("retMarcas"), saida("retUnidades"), saida("retPerfilFiscal")};
}

Similar InclusaoSql::similar(const QString &familia, qint64 codigo)
{
    db::DbStoredProc sp(&m_conexao);
    sp.setStoredProcName(QStringLiteral("sel_Produtos_006"));
    sp.ParamByName(QStringLiteral("familiaP")).setAsString(familia);
    sp.ParamByName(QStringLiteral("codigoP")).setAsInteger(codigo);
    sp.ExecProc();
    const auto saida = [&sp](const char *nome) { return sp.ParamByName(QString::fromLatin1(nome)).AsString(); };
    // Positional as well: a swapped pair would still compile, as every member is a QString.
    return {saida("retProduto"),   saida("retNcm"),    saida("retCategorias"),
            saida("retPerfil_Fiscal"), saida("retBeneficio"), saida("retForCli"),
            saida("retProdExt"),   saida("retNatRec"), saida("retCFOP")};
}

bool InclusaoSql::prepara(db::DbQuery &q, const QString &tipo, const QString &valor, const QString &cst)
{
    // A CST given with another kind is ignored; "NatRec" without one takes the general statement,
    // ordered by CST.
    if (tipo == u"NatRec" && !cst.isEmpty())
    {
        q.setSql(QStringLiteral("SELECT receita, aliq_pis, aliq_cof, \"desc\", cst FROM nat_receita "
                                "WHERE receita = :valor AND cst LIKE :cst ESCAPE '\\' ORDER BY \"desc\""));
        QString literal = cst;
        // The backslash goes first, or those added for "%" and "_" would be doubled. A CST "0_1"
        // is bound as "%0\_1%", so its "_" matches only itself.
        literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        q.ParamByName(QStringLiteral("cst")).setAsString(u'%' + literal + u'%');
    }
    else
    {
        const auto it = consultas().constFind(tipo);
        // An unknown kind leaves q as it was.
        if (it == consultas().constEnd())
            return false;
        q.setSql(*it);
    }
    q.ParamByName(QStringLiteral("valor")).setAsString(valor);
    return true;
}

ResultadoBanco InclusaoSql::leListas(Listas &l)
{
    // l is assigned only after listas() returns, so a failure leaves its old content.
    return resultadoDe([&] { l = listas(); });
}
} // namespace inclusao
