#pragma once

#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace db
{
class DbConnection;
}

// Storing a note through the server function ins_Nota_001 (and an order's receipt through alt_pedidos_001): the
// argument list and the packed texts as every caller builds them. Contract: docs/ins_nota_001.md.
namespace receipt
{
// Header arguments 1 to 52, in call order (the two packed texts follow).
#define VELQUOR_NOTA_ARGS(X)                                                                                         \
    X(id_nf) X(tpnf) X(loja) X(cnpj) X(nota) X(serie) X(modelo) X(emissao) X(recebimento) X(dtdg) X(hora_dg)         \
    X(id_usu) X(vltotal) X(vlprod) X(frete) X(encargos) X(desconto) X(seguro) X(base_icms) X(vl_icms) X(base_st)    \
    X(vl_st) X(fecpicms) X(fecpst) X(perfecp) X(ipi) X(pis) X(cofins) X(chave_nfe) X(tipo_lanc) X(indpag)          \
    X(tpemis) X(finfnfe) X(procemi) X(crt) X(inddest) X(tipo_nf) X(indfinal) X(indpres) X(iddest) X(tpimp)        \
    X(dhcont) X(refnfe) X(cuf) X(ref_nfp) X(ie_emit) X(model) X(refcte) X(iest) X(natop) X(nfreg) X(inf_adic)

// Item fields 1 to 88: the 84 common ones, the two IBS/CBS fields, the price-changed flag of the XML receipt and
// the price the window read before the change (the server refuses the change when the stored price is no longer it).
#define VELQUOR_ITEM_CAMPOS(X)                                                                                       \
    X(id_nfi) X(tpnf) X(loja) X(cnpj) X(nota) X(serie) X(sequencia) X(cfop) X(modelo) X(recebimento) X(dtdg)        \
    X(hora_dg) X(cean) X(extipi) X(ucom) X(qcom) X(vuncom) X(vprod) X(ceantrib) X(utrib) X(qtrib) X(vfrete) X(vseg) \
    X(vdesc) X(voutro) X(indtot) X(nitemped) X(origem) X(cst) X(modbc) X(vbc) X(picms) X(redbc) X(vicms)            \
    X(vicmsdeson) X(motdesicms) X(modbcst) X(pmvast) X(predbcst) X(picmsst) X(vicmsst) X(pdif) X(vicmsdif)         \
    X(vicmsop) X(vbcstret) X(vicmsstret) X(csosn) X(vbcipi) X(pipi) X(vunidipi) X(vipi) X(cstpis) X(vbcpis) X(ppis) \
    X(vpis) X(cstcofins) X(vbccofins) X(pcofins) X(vcofins) X(xped) X(cprod) X(xprod) X(dval) X(dfab) X(cstipi)     \
    X(nlote) X(pfecp) X(fecpicms) X(fecpst) X(qtd_entrada) X(id_prod) X(custunit) X(custmed) X(custfisc)            \
    X(custmfisc) X(ncm) X(cest) X(custimpo) X(custant) X(venda2) X(vbcst) X(pfecpst) X(cbenef) X(tipo_nf)           \
    X(cst_ibs) X(class_ibs) X(preco_alterado) X(venda_lida)

#define VELQUOR_PARCELA_CAMPOS(X)                                                                                    \
    X(tipo) X(cnpj) X(nota) X(serie) X(parcela) X(vencto) X(valor) X(bco) X(ag) X(cc) X(doc) X(datpag) X(vlpago)    \
    X(desp_rec) X(dat_alt) X(hora_alt) X(usuario) X(id_loja) X(condicao)

#define VELQUOR_PEDIDO_CAMPOS(X)                                                                                     \
    X(dt_recebp) X(id_usu_recp) X(dtrecp) X(hora_recp) X(rec_unidp) X(rec_vlp) X(icms_recp) X(cnpj_recp)           \
    X(nota_recp) X(serie_recp) X(dt_emisp) X(cust_imp_presp) X(id_itensp)

#define VELQUOR_ENUM_ITEM(n) n,
enum class ArgNota { VELQUOR_NOTA_ARGS(VELQUOR_ENUM_ITEM) Count };
enum class CampoItem { VELQUOR_ITEM_CAMPOS(VELQUOR_ENUM_ITEM) Count };
enum class CampoParcela { VELQUOR_PARCELA_CAMPOS(VELQUOR_ENUM_ITEM) Count };
enum class CampoPedido { VELQUOR_PEDIDO_CAMPOS(VELQUOR_ENUM_ITEM) Count };
#undef VELQUOR_ENUM_ITEM

// One record of named fields, empty until the caller fills them.
template <class Campo> struct Registro
{
    static constexpr int Tamanho = int(Campo::Count);
    std::array<QString, Tamanho> campos;

    QString &operator[](Campo c) { return campos[std::size_t(c)]; }
    const QString &operator[](Campo c) const { return campos[std::size_t(c)]; }
};
using CabecalhoNota = Registro<ArgNota>;
using ItemNota = Registro<CampoItem>;
using ParcelaNota = Registro<CampoParcela>;
using ItemPedido = Registro<CampoPedido>;

struct NotaParaGravar
{
    CabecalhoNota cabecalho; // tipo_lanc decides the item stride
    QList<ItemNota> itens;
    QList<ParcelaNota> parcelas; // none for a bonus note
};

// Parameter names of the statement, in call order (54).
const QStringList &nomesArgumentos();

// Fields per item line for a kind of entry: "X" 88, "N" 86, "M", "I" and "S" 84; 0 for any other.
int passoItens(const QString &tipoLanc);

// Money and quantities as the packed texts and arguments take them: "." separator, shortest form, "0" for zero.
QString valorTripa(Money valor);
// The access key as sent: one blank when the trimmed key has fewer than 8 characters.
QString chaveParaEnvio(const QString &chave);
// The installment condition as sent: a negative index (no choice) counts as 1.
QString condicaoParaEnvio(int condicao);

// Lines of fields joined by "|": no "|" at either end, none of a value's own (it would shift every later
// field), one blank for an empty value. No line gives an empty text.
QString empacota(const QList<QStringList> &linhas);

QString tripaItens(const NotaParaGravar &nota); // each item cut to the stride of the note's kind
QString tripaParcelas(const NotaParaGravar &nota);
// The same texts of items or installments alone, as the windows show or check them before storing.
QString tripaItens(const QString &tipoLanc, const QList<ItemNota> &itens);
QString tripaParcelas(const QList<ParcelaNota> &parcelas);
QString tripaPedido(const QList<ItemPedido> &itens);

// The 54 values in call order, as the statement receives them.
QStringList argumentos(const NotaParaGravar &nota);

// Runs the statement on the connection. The answer's success form is "Ok" ("Ok - " and the note key); anything
// else is the function's refusal and nothing was stored. A DbError passes through.
db::FunctionAnswer gravaNota(db::DbConnection &conexao, const NotaParaGravar &nota);
db::FunctionAnswer gravaRecebimentoPedido(db::DbConnection &conexao, int loja, const QList<ItemPedido> &itens,
                                          qint64 pedido, const QString &hoje);
// A refusal because a sale price the note changes was saved by someone else after the window read it; the text is
// the price windows' own (precos::textoPrecosMudaram).
bool precosMudaram(const db::FunctionAnswer &resposta);
// One of the two above with a DbError taken as a refusal that carries the database's text.
db::FunctionAnswer respostaDe(const std::function<db::FunctionAnswer()> &passo);

// A linked order's receipt, as gravaRecebimentoPedido takes it.
struct RecebimentoPedido
{
    int loja = 0;
    QList<ItemPedido> itens;
    qint64 pedido = 0;
    QString hoje;
};
// The note and a linked order's receipt in one transaction: kept together or not at all. Each answer as
// respostaDe gives it; the order's is not asked when the note was refused.
struct GravacaoNota
{
    db::FunctionAnswer nota, pedido{QStringLiteral("Ok"), true};
    explicit operator bool() const { return nota && pedido; }
};
GravacaoNota gravaNotaComPedido(db::DbConnection &conexao, const NotaParaGravar &nota,
                                const std::optional<RecebimentoPedido> &pedido);
} // namespace receipt
