#include "finance/convenios/Vales.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/BrFormat.h"

namespace vales
{
namespace
{
const QString SqlVales =
    QStringLiteral("SELECT id_cupfunc, datac, hora, pdv, valor, vlpago, saldo, operadora, nfce FROM cupomfuncionario "
                   "WHERE cpfcnpj = :cpf AND coalesce(datac, '') >= :desde ORDER BY datac, id_cupfunc");
const QString SqlPendentes =
    QStringLiteral("SELECT id_cupfunc, datac, hora, pdv, valor, vlpago, saldo, operadora, nfce FROM cupomfuncionario "
                   "WHERE cpfcnpj = :cpf AND vlpago = 0 ORDER BY datac, id_cupfunc");
const QString SqlDivida =
    QStringLiteral("SELECT coalesce(sum(valor - coalesce(vlpago, 0)), 0) AS divida FROM cupomfuncionario "
                   "WHERE cpfcnpj = :cpf");
const QString SqlConsumido = QStringLiteral("UPDATE fornecclientes SET consumido = :consumido WHERE id_cnpj = :cpf");
const QString SqlBaixa = QStringLiteral("SELECT ins_baixavale_001(:data_auto, :nomeusu, :tripa_itens) AS retorno");
} // namespace

QStringList Vale::celulas() const
{
    return {TFuncGerais::DataInvToStr(datac),
            hora,
            pdv,
            br::formatFloat(FormatoValor, valor),
            br::formatFloat(FormatoValor, vlpago),
            br::formatFloat(FormatoValor, saldo),
            operadora,
            nfce};
}

QList<Vale> doComprador(janelas::Banco &banco, const QString &cpf, const QString &desde, bool soPendentes)
{
    banco.Conecta();
    db::DbQuery q(&banco.conexao());
    q.setSql(soPendentes ? SqlPendentes : SqlVales);
    q.ParamByName(QStringLiteral("cpf")).setAsString(cpf);
    if (!soPendentes)
        q.ParamByName(QStringLiteral("desde")).setAsString(desde);
    q.Open();
    QList<Vale> out;
    for (; !q.Eof(); q.Next())
    {
        auto s = [&](const char *c) { return q.FieldByName(QLatin1String(c)).AsString(); };
        auto m = [&](const char *c) { return q.FieldByName(QLatin1String(c)).AsCurrency(); };
        out.append({s("id_cupfunc"), s("datac"), s("hora"), s("pdv"), m("valor"), m("vlpago"), m("saldo"),
                    s("operadora"), s("nfce")});
    }
    return out;
}

Money atualizaDivida(janelas::Banco &banco, const QString &cpf, Money consumoConhecido)
{
    banco.Conecta();
    db::DbQuery q(&banco.conexao());
    q.setSql(SqlDivida);
    q.ParamByName(QStringLiteral("cpf")).setAsString(cpf);
    q.Open();
    const Money divida = q.Eof() ? Money() : q.FieldByName(QStringLiteral("divida")).AsCurrency();
    q.Close();
    if (divida != consumoConhecido)
    {
        q.setSql(SqlConsumido);
        q.ParamByName(QStringLiteral("consumido")).setAsCurrency(divida);
        q.ParamByName(QStringLiteral("cpf")).setAsString(cpf);
        q.ExecSQL();
    }
    return divida;
}

QString baixa(db::DbConnection &conexao, const QString &data, const QString &usuario, const QString &tripa)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlBaixa);
    q.ParamByName(QStringLiteral("data_auto")).setAsString(data);
    q.ParamByName(QStringLiteral("nomeusu")).setAsString(usuario);
    q.ParamByName(QStringLiteral("tripa_itens")).setAsString(tripa);
    q.Open();
    const QString retorno = q.Eof() ? QString() : q.FieldByName(QStringLiteral("retorno")).AsString();
    q.Close();
    return retorno;
}

bool passo(TFormBase *janela, const std::function<void()> &f)
{
    try
    {
        f();
        return true;
    }
    catch (const db::DbError &e)
    {
        janela->Mensagem(AcessoBanco);
        janela->Mensagem(janelas::textoErro(e), QStringLiteral("Err"));
        return false;
    }
}
} // namespace vales
