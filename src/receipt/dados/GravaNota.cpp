#include "receipt/dados/GravaNota.h"

#include "core/FuncoesGeraisBase.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

namespace receipt
{
namespace
{
const QString SqlInsNota = QStringLiteral(
    "SELECT ins_Nota_001(:id_nf,:tpnf,:loja,:cnpj,:nota,:serie,:modelo,:emissao,:recebimento,:dtdg,:hora_dg,:id_usu,"
    ":vltotal,:vlprod,:frete,:encargos,:desconto,:seguro,:base_icms,:vl_icms,:base_st,:vl_st,:fecpicms,:fecpst,"
    ":perfecp,:ipi,:pis,:cofins,:chave_nfe,:tipo_lanc,:indpag,:tpemis,:finfnfe,:procemi,:crt,:inddest,:tipo_nf,"
    ":indfinal,:indpres,:iddest,:tpimp,:dhcont,:refnfe,:cuf,:ref_nfp,:ie_emit,:model,:refcte,:iest,:natop,:nfreg,"
    ":inf_adic,:tripa_itens,:tripa_parcelas);");
const QString SqlAltPedidos = QStringLiteral("SELECT alt_pedidos_001(:nid_loja,:tripa_itensp,:nid_pedido,:dt_rec2)");

const QString Branco = QStringLiteral(" ");

QString enviado(const QString &valor)
{
    return valor.isEmpty() ? Branco : TFuncGeraisBase::campoTripa(valor);
}

template <class Campo> QStringList linha(const Registro<Campo> &r, int passo = Registro<Campo>::Tamanho)
{
    QStringList out;
    out.reserve(passo);
    for (int i = 0; i < passo; ++i)
        out << r.campos[std::size_t(i)];
    return out;
}

db::FunctionAnswer respostaDe(db::DbQuery &q)
{
    q.Open();
    const QString texto = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return db::answerOf(texto);
}
} // namespace

const QStringList &nomesArgumentos()
{
#define VELQUOR_NOME(n) QStringLiteral(#n),
    static const QStringList nomes = {VELQUOR_NOTA_ARGS(VELQUOR_NOME) QStringLiteral("tripa_itens"),
                                      QStringLiteral("tripa_parcelas")};
#undef VELQUOR_NOME
    return nomes;
}

int passoItens(const QString &tipoLanc)
{
    if (tipoLanc == u"X")
        return 88;
    if (tipoLanc == u"N")
        return 86;
    if (tipoLanc == u"M" || tipoLanc == u"I" || tipoLanc == u"S")
        return 84;
    return 0;
}

QString valorTripa(Money valor)
{
    QString s = valor.toString();
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s == u"-0" ? QStringLiteral("0") : s;
}

QString chaveParaEnvio(const QString &chave)
{
    return chave.trimmed().size() < 8 ? Branco : chave;
}

QString condicaoParaEnvio(int condicao)
{
    return QString::number(condicao < 0 ? 1 : condicao);
}

QString empacota(const QList<QStringList> &linhas)
{
    QStringList campos;
    for (const QStringList &l : linhas)
        for (const QString &v : l)
            campos << enviado(v);
    return campos.join(u'|');
}

QString tripaItens(const NotaParaGravar &nota)
{
    const int passo = passoItens(nota.cabecalho[ArgNota::tipo_lanc]);
    QList<QStringList> linhas;
    for (const ItemNota &item : nota.itens)
        linhas << linha(item, passo);
    return empacota(linhas);
}

QString tripaParcelas(const NotaParaGravar &nota)
{
    QList<QStringList> linhas;
    for (const ParcelaNota &p : nota.parcelas)
        linhas << linha(p);
    return empacota(linhas);
}

QString tripaItens(const QString &tipoLanc, const QList<ItemNota> &itens)
{
    NotaParaGravar n;
    n.cabecalho[ArgNota::tipo_lanc] = tipoLanc;
    n.itens = itens;
    return tripaItens(n);
}

QString tripaParcelas(const QList<ParcelaNota> &parcelas)
{
    NotaParaGravar n;
    n.parcelas = parcelas;
    return tripaParcelas(n);
}

QString tripaPedido(const QList<ItemPedido> &itens)
{
    QList<QStringList> linhas;
    for (const ItemPedido &i : itens)
        linhas << linha(i);
    return empacota(linhas);
}

QStringList argumentos(const NotaParaGravar &nota)
{
    QStringList out;
    for (const QString &v : nota.cabecalho.campos)
        out << (v.isEmpty() ? Branco : v);
    out[int(ArgNota::chave_nfe)] = chaveParaEnvio(nota.cabecalho[ArgNota::chave_nfe]);
    out << tripaItens(nota) << tripaParcelas(nota);
    return out;
}

db::FunctionAnswer gravaNota(db::DbConnection &conexao, const NotaParaGravar &nota)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlInsNota);
    const QStringList valores = argumentos(nota);
    const QStringList &nomes = nomesArgumentos();
    for (int i = 0; i < nomes.size(); ++i)
        q.ParamByName(nomes[i]).setAsString(valores[i]);
    return respostaDe(q);
}

db::FunctionAnswer gravaRecebimentoPedido(db::DbConnection &conexao, int loja, const QList<ItemPedido> &itens,
                                          qint64 pedido, const QString &hoje)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlAltPedidos);
    q.ParamByName(QStringLiteral("nid_loja")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("tripa_itensp")).setAsString(tripaPedido(itens));
    q.ParamByName(QStringLiteral("nid_pedido")).setAsInteger(pedido);
    q.ParamByName(QStringLiteral("dt_rec2")).setAsString(hoje);
    return respostaDe(q);
}

bool precosMudaram(const db::FunctionAnswer &resposta)
{
    return !resposta && (resposta.text.startsWith(u"Preço Alterado por Outro Usuário depois da Leitura: ") ||
                         resposta.text.startsWith(u"Preços Alterados por Outro Usuário depois da Leitura: "));
}

db::FunctionAnswer respostaDe(const std::function<db::FunctionAnswer()> &passo)
{
    try
    {
        return passo();
    }
    catch (const db::DbError &e)
    {
        return db::FunctionAnswer{modulo::textoErro(e), false};
    }
}
GravacaoNota gravaNotaComPedido(db::DbConnection &conexao, const NotaParaGravar &nota,
                                const std::optional<RecebimentoPedido> &pedido)
{
    db::DbTransaction tx(conexao);
    GravacaoNota g;
    g.nota = respostaDe([&] { return gravaNota(conexao, nota); });
    if (!g.nota)
        return g;
    if (pedido)
        g.pedido = respostaDe(
            [&] { return gravaRecebimentoPedido(conexao, pedido->loja, pedido->itens, pedido->pedido, pedido->hoje); });
    if (g.pedido)
        tx.commit();
    return g;
}
} // namespace receipt
