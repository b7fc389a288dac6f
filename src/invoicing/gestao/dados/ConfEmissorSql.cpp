/*
 * Loads and saves the NF-e emitter settings as a map from column name to value. Reading takes two
 * steps on the shared query: abreConfEmissor opens the row and says whether it exists, then
 * leConfEmissor copies the columns and closes. Writing uses the class's own query, with the SQL
 * text built from the same column list that drives the reading.
 */
#include "invoicing/gestao/dados/ConfEmissorSql.h"

#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbError.h"

namespace gestao
{
// Each name serves as column, parameter and map key. A new setting must also go into the SELECT
// below, because leConfEmissor looks up every name of this list in the open row. The names are
// joined into the SQL text unquoted, so they must stay fixed literals.
const QStringList ColunasConfEmissor = {
    QStringLiteral("ssllib"),         QStringLiteral("cryptlib"),      QStringLiteral("httplib"),
    QStringLiteral("caminho"),        QStringLiteral("senha"),         QStringLiteral("numserie"),
    QStringLiteral("atualizarxml"),   QStringLiteral("exibeerschema"), QStringLiteral("formatoalerta"),
    QStringLiteral("formaemissao"),   QStringLiteral("modelodf"),      QStringLiteral("versaodf"),
    QStringLiteral("retiraacento"),   QStringLiteral("salvar"),        QStringLiteral("pathsalvar"),
    QStringLiteral("pathschemas"),    QStringLiteral("ambiente"),      QStringLiteral("visualizar"),
    QStringLiteral("salvarsoap"),     QStringLiteral("ajustaraut"),    QStringLiteral("aguardar"),
    QStringLiteral("tentativas"),     QStringLiteral("intervalo"),     QStringLiteral("timeout"),
    QStringLiteral("sssltype"),       QStringLiteral("host"),          QStringLiteral("porta"),
    QStringLiteral("user1"),          QStringLiteral("pass"),          QStringLiteral("salva2"),
    QStringLiteral("pastamensal"),    QStringLiteral("emisspathnfe"),  QStringLiteral("salvapathevento"),
    QStringLiteral("separarporcnpj"), QStringLiteral("pathnfe"),       QStringLiteral("ssl"),
    QStringLiteral("tipodanfe"),      QStringLiteral("logomarca"),     QStringLiteral("xmlsignlib")};

namespace
{
// Takes the row with the lowest tipreg, while the writes address tipreg 8; both mean the same row
// as long as it is the only one.
const QString SqlLeituraConfEmissor = QStringLiteral(
    "SELECT ssllib,cryptlib,httplib,caminho,senha,numserie,atualizarxml,exibeerschema,formatoalerta,formaemissao,"
    "modelodf,versaodf,retiraacento,salvar,pathsalvar,pathschemas,ambiente,visualizar,salvarsoap,ajustaraut,"
    "aguardar,tentativas,intervalo,timeout,sssltype,host,porta,user1,pass,salva2,pastamensal,emisspathnfe,"
    "salvapathevento,separarporcnpj,pathnfe,ssl,tipodanfe,logomarca,xmlsignlib FROM public.conf_nfe "
    "ORDER BY tipreg limit 1;");
} // namespace

bool abreConfEmissor(janelas::Banco &banco, janelas::Leituras &leituras)
{
    db::DbQuery &q = banco.compartilhada();
    // The query is shared, so a result left open by an earlier user is closed before the text
    // changes.
    q.Close();
    q.setSql(SqlLeituraConfEmissor);
    // the module's open, with its pause after a failure
    modulo::abreCompartilhada(leituras);
    return !q.Eof();
}

// Call it only after abreConfEmissor answered true, and once per opening, since it closes the row
// it reads.
QHash<QString, QVariant> leConfEmissor(janelas::Banco &banco)
{
    QHash<QString, QVariant> c;
    for (const QString &nome : ColunasConfEmissor)
        c.insert(nome, banco.compartilhada().FieldByName(nome).AsVariant());
    banco.compartilhada().Close();
    return c;
}

void ConfEmissorSql::insere(const QHash<QString, QVariant> &valores)
{
    QStringList parametros;
    for (const QString &c : ColunasConfEmissor)
        parametros << u':' + c;
    // Gives "(ssllib,cryptlib,...,xmlsignlib,tipreg) VALUES
    // (:ssllib,:cryptlib,...,:xmlsignlib,8)"; both lists come from one loop order, so names and
    // values stay paired.
    m_q.setSql(QStringLiteral("INSERT INTO public.conf_nfe(") + ColunasConfEmissor.join(u',') +
               QStringLiteral(",tipreg) VALUES (") + parametros.join(u',') + QStringLiteral(",8);"));
    for (const QString &c : ColunasConfEmissor)
        m_q.ParamByName(c).setValue(valores.value(c, QStringLiteral(" ")));
    m_q.ExecSQL();
    m_q.Close();
}

void ConfEmissorSql::altera(const QHash<QString, QVariant> &valores)
{
    QStringList pares;
    for (const QString &c : ColunasConfEmissor)
        pares << c + QStringLiteral("=:") + c;
    m_q.setSql(QStringLiteral("UPDATE public.conf_nfe SET ") + pares.join(u',') + QStringLiteral(" WHERE tipreg=8;"));
    // Every column is rewritten, and one missing from the map gets an invalid QVariant instead of
    // the insert's blank, so pass the complete set.
    for (const QString &c : ColunasConfEmissor)
        m_q.ParamByName(c).setValue(valores.value(c));
    m_q.ExecSQL();
    m_q.Close();
}
} // namespace gestao
