/*
 * Turns the conference window into the records the database stores and runs the save from the
 * button press to the printed mirror. Btc2Click checks the note, settles bonus costs, recalculates
 * taxes and calls GravaNota, which gathers the header, the items, the installments and, for a
 * linked order, its receipt. These are read afresh from the grid, the edit boxes and the window's
 * fields, so the cells must hold their final costs before GravaNota starts. The records share the
 * key built by chaveNota, from which number and series are cut by position. Once a save succeeds,
 * m_gravada keeps a second press from storing the note again.
 */
#include "receipt/xml/frm_NotaXMLEntra.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"
#include "receipt/xml/Conferencia.h"
#include "receipt/xml/LeituraNota.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QComboBox>
#include <QLineEdit>

using namespace receipt::xml;

namespace
{
// One blank stands for "no value" in the text fields below, so they are sent as a space and not as
// an empty text.
const QString Branco = QStringLiteral(" ");

// A date as the import stored it (yymmdd) or as shown (dd/mm/yyyy), written inverted.
QString invertidaConferencia(const QString &texto)
{
    // Car_Dat reads either spelling into a date and Dat_Car writes it back inverted, so dates from
    // the import and dates typed by the clerk reach the database in one form.
    return TFuncGerais::Dat_Car(TFuncGerais::Car_Dat(texto));
}

// A grid number as sent: decimal point, no thousands separator.
QString ponto(QString texto)
{
    // The comma decides how the points are read. "1.234,56" has one, so its points are thousands
    // separators and go first, giving "1234.56"; "12.5" has none and passes unchanged. Replacing
    // the comma before removing the points would lose the decimal point too.
    if (texto.contains(u','))
        texto.remove(u'.').replace(u',', u'.');
    return texto;
}

// The text, or one blank when its trimmed text is shorter than `minimo`.
QString abaixo(const QString &texto, int minimo)
{
    // Only the length test trims: a text that is long enough goes back with its outer spaces. With
    // a minimum of 2, "7" becomes one blank and "41" stays.
    return texto.trimmed().size() < minimo ? Branco : texto;
}

QString agora()
{
    return relogio::hora().toString(QStringLiteral("hh:mm:ss"));
}
} // namespace
// ---- Saving

QString TfrmNotaXMLEntra::chaveNota() const
{
    // The key is supplier, number and series without separators. The callers take the number with
    // mid(14, 9) and the series with mid(23), which holds only while the supplier part has 14
    // characters and the number is padded to 9. Number 1234 and series 1 end the key with
    // "000001234" and "001". Changing a width here means changing those cuts too.
    return fornecedores::emissorNota(TFuncGerais::So_NumerosT(edt_CnpjFab->text())) +
           TFuncGerais::completaZerosEsquerda(edt_Nota->text().trimmed(), 9) +
           TFuncGerais::completaZerosEsquerda(edt_Serie->text().trimmed(), 3);
}

QString TfrmNotaXMLEntra::cnpjFornecedor() const
{
    // This is the supplier's key as the registry holds it, looked up through the database handle.
    // It fills the cnpj fields, while the note key is built by emissorNota from the typed digits,
    // so the two texts need not be equal.
    return fornecedores::chaveParceiro(meios().banco, meios().erros, edt_CnpjFab->text());
}

// Builds one record per grid row that has a product id, reading the cells as they stand now. It
// changes neither the grid nor the prices, so it can run again, as GeraItens and notaParaGravar
// each do.
QList<receipt::ItemNota> TfrmNotaXMLEntra::itensParaGravar()
{
    using receipt::CampoItem;
    // Key, supplier, dates and time are taken once before the loop, so all items of the note carry
    // the same values and the registry is asked only once.
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = agora();
    const QString recebimento = invertidaConferencia(edt_Recebimento->text());
    // Entry 2 of the payment box marks a bonus note. parcelasParaGravar and Btc2Click test the
    // same index, so reordering the box's entries would change all three.
    const bool notaBonificacao = cmb_Pg->currentIndex() == 2;
    QList<receipt::ItemNota> itens;
    // Row 0 is the fixed heading row, so the items start at row 1.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        // A row without a product id is left out of the note. itensPedido skips by the same test,
        // so both lists cover the same rows.
        const QString id = cel(cIdProd).trimmed();
        if (id.isEmpty())
            continue;
        const auto pt = [&](int col) { return ponto(cel(col)); };
        const auto min = [&](int col, int n) { return abaixo(cel(col), n); };
        // Unlike min, which falls back to a blank, this gives the field its own default for an
        // empty cell, such as "0" for origem and "3" for modbc.
        const auto vazio = [&](int col, const QString &padrao) { return cel(col).trimmed().isEmpty() ? padrao : cel(col); };
        // The number counts the items kept so far, not the grid row, so skipped rows leave no gap.
        // If row 2 has no product, row 3 becomes "002". It also ends id_nfi, which makes that id
        // distinct within the note.
        const QString sequencia = QString::number(itens.size() + 1).rightJustified(3, u'0');
        // The import's yymmdd has six characters, so anything of five or fewer is not taken as a
        // date and goes as a blank.
        const QString validade = cel(cValidade).trimmed().size() > 5 ? invertidaConferencia(cel(cValidade)) : Branco;
        QString xped = abaixo(cel(68).left(15), 2);
        QString lote = abaixo(cel(70).left(10), 1);
        // On a bonus note, a row with a bonus CFOP whose product is among the chosen earlier
        // note's items sends other data in two fields. xped names the earlier note, for example
        // "Bonif.123", and lote carries the lowered cost from NovosCustosBonificacao. Rows that do
        // not match keep the order and lot texts of the XML.
        if (notaBonificacao && cfopBonificacao(cel(cCfopNf)))
            if (const int k = BuscaBonif(id); k >= 0)
            {
                xped = QStringLiteral("Bonif.") + Public_NFe;
                lote = receipt::valorTripa(Reg_Bonificacao[k].NovoCus);
            }
        // The sale price starts as the one in the grid and is replaced only when the clerk changed
        // it. The text "0" is VerificaAltPreco's sign for no change, so it must not be taken as a
        // price.
        QString venda = pt(cVendaCad);
        const QString novoPreco = VerificaAltPreco(id);
        const bool alterado = novoPreco != u"0";
        if (alterado)
            venda = ponto(novoPreco);
        receipt::ItemNota i;
        // The bare numbers are grid columns without a named constant, so moving a column in
        // montaGrade means updating them here. The PIS and COFINS codes are padded to two digits:
        // "1" goes as "01" and an empty cell as "00". For a changed price, preco_alterado is "1"
        // and venda_lida carries the price the margin window had shown; otherwise both are "0".
        const std::pair<CampoItem, QString> campos[] = {
            {CampoItem::id_nfi, idNf + sequencia}, {CampoItem::tpnf, "0"}, {CampoItem::loja, ppLoja},
            {CampoItem::cnpj, cnpj}, {CampoItem::nota, idNf.mid(14, 9)}, {CampoItem::serie, idNf.mid(23)},
            {CampoItem::sequencia, sequencia}, {CampoItem::cfop, cel(cCfopNf)},
            {CampoItem::modelo, edt_Modelo->text()}, {CampoItem::recebimento, recebimento},
            {CampoItem::dtdg, hoje}, {CampoItem::hora_dg, hora}, {CampoItem::cean, min(75, 1)},
            {CampoItem::extipi, min(47, 1)}, {CampoItem::ucom, min(10, 1)}, {CampoItem::qcom, pt(cQCom)},
            {CampoItem::vuncom, pt(cCustNf)}, {CampoItem::vprod, pt(cTotal)}, {CampoItem::ceantrib, cel(cEanTrib)},
            {CampoItem::utrib, cel(48)}, {CampoItem::qtrib, pt(cQtdNfe)}, {CampoItem::vfrete, pt(49)},
            {CampoItem::vseg, pt(50)}, {CampoItem::vdesc, pt(51)}, {CampoItem::voutro, pt(52)},
            {CampoItem::indtot, cel(53)}, {CampoItem::nitemped, min(54, 1)}, {CampoItem::origem, vazio(55, "0")},
            {CampoItem::cst, min(cCstNfe, 2)}, {CampoItem::modbc, vazio(24, "3")}, {CampoItem::vbc, pt(cBcIcms)},
            {CampoItem::picms, pt(cIcmsNf)}, {CampoItem::redbc, pt(cRedBc)}, {CampoItem::vicms, pt(cVlIcms)},
            {CampoItem::vicmsdeson, pt(22)}, {CampoItem::motdesicms, min(56, 1)}, {CampoItem::modbcst, min(25, 1)},
            {CampoItem::pmvast, pt(28)}, {CampoItem::predbcst, pt(27)}, {CampoItem::picmsst, pt(26)},
            {CampoItem::vicmsst, pt(cVlIcmsSt)}, {CampoItem::pdif, pt(57)}, {CampoItem::vicmsdif, pt(58)},
            {CampoItem::vicmsop, pt(59)}, {CampoItem::vbcstret, pt(60)}, {CampoItem::vicmsstret, pt(61)},
            {CampoItem::csosn, abaixo(pt(62), 2)}, {CampoItem::vbcipi, pt(64)}, {CampoItem::pipi, pt(65)},
            {CampoItem::vunidipi, pt(66)}, {CampoItem::vipi, pt(67)},
            {CampoItem::cstpis, cel(31).trimmed().rightJustified(2, u'0')}, {CampoItem::vbcpis, pt(41)},
            {CampoItem::ppis, pt(42)}, {CampoItem::vpis, pt(cVlPis)},
            {CampoItem::cstcofins, cel(39).trimmed().rightJustified(2, u'0')}, {CampoItem::vbccofins, pt(44)},
            {CampoItem::pcofins, pt(45)}, {CampoItem::vcofins, pt(cVlCof)}, {CampoItem::xped, xped},
            {CampoItem::cprod, abaixo(cel(cCodForn).left(18), 1)}, {CampoItem::xprod, abaixo(cel(cDescNfe).left(40), 1)},
            {CampoItem::dval, validade}, {CampoItem::dfab, Branco}, {CampoItem::cstipi, min(63, 2)},
            {CampoItem::nlote, lote}, {CampoItem::pfecp, pt(79)}, {CampoItem::fecpicms, pt(cFecp)},
            {CampoItem::fecpst, pt(cFecpSt)}, {CampoItem::qtd_entrada, pt(cQtdUnd)},
            {CampoItem::id_prod, cel(cIdProd)}, {CampoItem::custunit, pt(cCustNf)}, {CampoItem::custmed, "0"},
            {CampoItem::custfisc, pt(cCusFis)}, {CampoItem::custmfisc, "0"}, {CampoItem::ncm, vazio(13, Branco)},
            {CampoItem::cest, vazio(38, Branco)}, {CampoItem::custimpo, pt(cCusImp)},
            {CampoItem::custant, pt(cCustAnt)}, {CampoItem::venda2, venda}, {CampoItem::vbcst, pt(29)},
            {CampoItem::pfecpst, pt(80)}, {CampoItem::cbenef, vazio(83, Branco)}, {CampoItem::tipo_nf, "E"},
            {CampoItem::cst_ibs, min(84, 3)}, {CampoItem::class_ibs, min(85, 6)},
            {CampoItem::preco_alterado, alterado ? "1" : "0"},
            {CampoItem::venda_lida, alterado ? ponto(VendaLida(id)) : QStringLiteral("0")}};
        // Values are stored under their field, so the order of the table above does not matter.
        for (const auto &[c, v] : campos)
            i[c] = v;
        itens << i;
    }
    return itens;
}

QList<receipt::ParcelaNota> TfrmNotaXMLEntra::parcelasParaGravar() const
{
    using receipt::CampoParcela;
    QList<receipt::ParcelaNota> parcelas;
    // A bonus note is stored without installments, even if pMatriz_Parc still holds some.
    if (cmb_Pg->currentIndex() == 2)
        return parcelas;
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = agora();
    // An expense account shorter than two characters counts as not given and goes as a blank.
    const QString despesa = pPublic_Desp.trimmed().size() < 2 ? Branco : pPublic_Desp;
    for (const QStringList &p : pMatriz_Parc)
    {
        receipt::ParcelaNota l;
        // value() gives an empty text when an installment row is short, where an index would go
        // out of range. The number gets a leading zero, so "1" goes as "01". The payment fields go
        // blank with "0" paid, since the installment is stored as still open.
        const std::pair<CampoParcela, QString> campos[] = {
            {CampoParcela::tipo, "P"},
            {CampoParcela::cnpj, cnpj},
            {CampoParcela::nota, idNf.mid(14, 9)},
            {CampoParcela::serie, idNf.mid(23)},
            {CampoParcela::parcela, QStringLiteral("0") + TFuncGerais::So_NumerosT(p.value(0))},
            {CampoParcela::vencto, invertidaConferencia(p.value(1))},
            {CampoParcela::valor, TFuncGerais::So_Numerosv(p.value(2)).replace(u',', u'.')},
            {CampoParcela::bco, Branco},
            {CampoParcela::ag, Branco},
            {CampoParcela::cc, Branco},
            {CampoParcela::doc, Branco},
            {CampoParcela::datpag, Branco},
            {CampoParcela::vlpago, "0"},
            {CampoParcela::desp_rec, despesa},
            {CampoParcela::dat_alt, hoje},
            {CampoParcela::hora_alt, hora},
            {CampoParcela::usuario, sessao().nomeUsuario.left(25)},
            {CampoParcela::id_loja, ppLoja},
            {CampoParcela::condicao, receipt::condicaoParaEnvio(Public_Condicao)}};
        for (const auto &[c, v] : campos)
            l[c] = v;
        parcelas << l;
    }
    return parcelas;
}

// Describes what arrived for the purchase order: received quantity, unit cost, ICMS and cost with
// taxes per product, with the note's number and series. GravaNota uses it only when an order is
// linked.
QList<receipt::ItemPedido> TfrmNotaXMLEntra::itensPedido() const
{
    using receipt::CampoPedido;
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const QString recebimento = invertidaConferencia(edt_Recebimento->text());
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = agora();
    const QString emissao = invertidaConferencia(edt_Emissao->text());
    QList<receipt::ItemPedido> itens;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        if (cel(cIdProd).trimmed().isEmpty())
            continue;
        receipt::ItemPedido i;
        const std::pair<CampoPedido, QString> campos[] = {
            {CampoPedido::dt_recebp, recebimento}, {CampoPedido::id_usu_recp, QString::number(sessao().idUsuario)},
            {CampoPedido::dtrecp, hoje}, {CampoPedido::hora_recp, hora}, {CampoPedido::rec_unidp, ponto(cel(cQtdUnd))},
            {CampoPedido::rec_vlp, ponto(cel(cCustNf))}, {CampoPedido::icms_recp, ponto(cel(cIcmsNf))},
            {CampoPedido::cnpj_recp, cnpj}, {CampoPedido::nota_recp, idNf.mid(14, 9)},
            {CampoPedido::serie_recp, idNf.mid(23)}, {CampoPedido::dt_emisp, emissao},
            {CampoPedido::cust_imp_presp, ponto(cel(cCusImp))}, {CampoPedido::id_itensp, cel(cIdProd)}};
        for (const auto &[c, v] : campos)
            i[c] = v;
        itens << i;
    }
    return itens;
}

QString TfrmNotaXMLEntra::GeraItens()
{
    // Packs the list that notaParaGravar also uses into one text. "X" is the same mark the header
    // carries in tipo_lanc. GravaNota passes the lists themselves and does not go through this
    // text or the two below.
    return receipt::tripaItens(QStringLiteral("X"), itensParaGravar());
}

QString TfrmNotaXMLEntra::GeraTripaParc()
{
    return receipt::tripaParcelas(parcelasParaGravar());
}

QString TfrmNotaXMLEntra::GeraItensP()
{
    return receipt::tripaPedido(itensPedido());
}

// Gathers the whole note as it stands in the window. The lists come from the functions above,
// which work out the key and the supplier on their own, so the boxes must not change while this
// runs.
receipt::NotaParaGravar TfrmNotaXMLEntra::notaParaGravar()
{
    using receipt::ArgNota;
    receipt::NotaParaGravar n;
    n.itens = itensParaGravar();
    n.parcelas = parcelasParaGravar();
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    // Two sources need two conversions: amounts shown in edit boxes are texts whose decimal comma
    // becomes a point, while those kept only as Money members go through valorTripa.
    const auto money = [](const QLineEdit *e) { return TFuncGerais::So_Numerosv(e->text()).replace(u',', u'.'); };
    const auto v = [](Money m) { return receipt::valorTripa(m); };
    // An empty pIndPag goes as "0". natop joins the operation text and the freight mode, as in
    // "Venda Fret:0", and is cut to 40 characters.
    const std::pair<ArgNota, QString> args[] = {
        {ArgNota::id_nf, idNf},
        {ArgNota::tpnf, "0"},
        {ArgNota::loja, ppLoja},
        {ArgNota::cnpj, cnpj},
        {ArgNota::nota, idNf.mid(14, 9)},
        {ArgNota::serie, idNf.mid(23)},
        {ArgNota::modelo, edt_Modelo->text()},
        {ArgNota::emissao, invertidaConferencia(edt_Emissao->text())},
        {ArgNota::recebimento, invertidaConferencia(edt_Recebimento->text())},
        {ArgNota::dtdg, TFuncGerais::Dat_Car(relogio::hoje())},
        {ArgNota::hora_dg, agora()},
        {ArgNota::id_usu, QString::number(sessao().idUsuario)},
        {ArgNota::vltotal, money(edt_TotalNota)},
        {ArgNota::vlprod, money(edt_TotalNota)},
        {ArgNota::frete, money(edt_Frete)},
        {ArgNota::encargos, money(edt_Encargos)},
        {ArgNota::desconto, money(edt_Desconto)},
        {ArgNota::seguro, money(edt_Seguro)},
        {ArgNota::base_icms, money(edt_BaseIcms)},
        {ArgNota::vl_icms, money(edt_ValIcms)},
        {ArgNota::base_st, money(edt_BaseSt)},
        {ArgNota::vl_st, money(edt_ValorSt)},
        {ArgNota::fecpicms, v(pFecp)},
        {ArgNota::fecpst, v(pFecpSt)},
        {ArgNota::perfecp, "0"},
        {ArgNota::ipi, v(pIpi)},
        {ArgNota::pis, v(pPis)},
        {ArgNota::cofins, v(pCofins)},
        {ArgNota::chave_nfe, edt_ChaveNF->text()},
        {ArgNota::tipo_lanc, "X"},
        {ArgNota::indpag, pIndPag.trimmed().isEmpty() ? QStringLiteral("0") : pIndPag},
        {ArgNota::tpemis, pTpemis},
        {ArgNota::finfnfe, pInfNfe},
        {ArgNota::procemi, pProcEmi},
        {ArgNota::crt, pCRT},
        {ArgNota::inddest, pindIEDest},
        {ArgNota::tipo_nf, "e"},
        {ArgNota::indfinal, pIndFinal},
        {ArgNota::indpres, pIndPres},
        {ArgNota::iddest, pIdDest},
        {ArgNota::tpimp, pTpImp},
        {ArgNota::dhcont, pDhCont},
        {ArgNota::refnfe, pRefNfe},
        {ArgNota::cuf, pCuf},
        {ArgNota::ref_nfp, pRef_Nfp},
        {ArgNota::ie_emit, pIe_Emit},
        {ArgNota::model, edt_Modelo->text()},
        {ArgNota::refcte, pRefCte},
        {ArgNota::iest, pIsEst},
        {ArgNota::natop, (pNatOp.trimmed() + QStringLiteral(" Fret:") + pModFrete).left(40)},
        {ArgNota::nfreg, pNfReg},
        {ArgNota::inf_adic, pInf_Adic}};
    for (const auto &[a, valor] : args)
        n.cabecalho[a] = valor;
    return n;
}

// Returns true only when the note, and the order's receipt if there is one, were stored. Each
// failure has already shown its own message by the time it returns false, and the window keeps its
// data for another try.
bool TfrmNotaXMLEntra::GravaNota()
{
    const receipt::NotaParaGravar nota = notaParaGravar();
    // Both are needed: the flag from the import and an order number that is not blank. Otherwise
    // the note is saved alone.
    const bool pedido = Public_Pedidos && !Public_NumPedido.trimmed().isEmpty();
    const janelas::Falha falha{.local = QStringLiteral("Erro ins_Nota_001 Conecta() Add, NotaXmlEntra"),
                               .texto =
                                   QStringLiteral("Erro de Gravação Nota Entrada, Cheque Internet/Firewall, por Favor"),
                               .titulo = {},
                               .desconecta = false};
    if (!janelas::conecta(this))
    {
        janelas::falhou(this, falha, janelas::SemConexao);
        return false;
    }
    // An empty optional tells gravaNotaComPedido that there is no order to receive. The receipt is
    // built here, outside the database step, like the note itself.
    std::optional<receipt::RecebimentoPedido> recebimento;
    if (pedido)
        recebimento = receipt::RecebimentoPedido{pLoja.toInt(), itensPedido(), Public_NumPedido.trimmed().toLongLong(),
                                                 TFuncGerais::Dat_Car(relogio::hoje())};
    // The returns inside the lambda leave only the lambda, so this flag carries the result out. It
    // turns true only after all three checks have passed.
    bool gravou = false;
    const auto grava = [&]
    {
        const receipt::GravacaoNota g = receipt::gravaNotaComPedido(meios().banco.conexao(), nota, recebimento);
        // This check comes before the general one so that a sale price changed meanwhile gets its
        // own message and is not reported as a database problem.
        if (receipt::precosMudaram(g.nota))
        {
            // nothing stored: the price saved in the price window stays
            Mensagem(g.nota.text, QStringLiteral("Alteração de Preços"));
            return;
        }
        if (!g.nota)
        {
            janelas::falhou(this,
                            {.local = QStringLiteral("Erro ins_Nota_001, NotaXmlEntra"),
                             .texto = QStringLiteral("Problemas c/ Banco de Dados"),
                             .titulo = {},
                             .depois = [this] { Mensagem(QStringLiteral("Tente Novamente, Por Favor")); },
                             .tituloDetalhe = QStringLiteral("Conexão com Banco"),
                             .desconecta = false},
                            g.nota.text);
            return;
        }
        // Reached only when the note's part succeeded. Both parts share one transaction, so a
        // failed order receipt also counts as a failed save.
        if (!g.pedido)
        {
            janelas::falhou(this,
                            {.local = QStringLiteral("Erro alt_pedidos_001, NotaXmlEntra"),
                             .texto = QStringLiteral("Erro de Conexão com Banco de Dados"),
                             .titulo = {},
                             .tituloDetalhe = QString(),
                             .desconecta = false},
                            g.pedido.text);
            return;
        }
        gravou = true;
    };
    // Two things can go wrong: the step itself fails, or it runs through but the lambda stopped at
    // one of its checks. Testing only passoBanco would miss the second.
    if (!janelas::passoBanco(this, falha, grava) || !gravou)
        return false;
    // Set only after success, so a failed save leaves the button usable.
    m_gravada = true;
    Btc2->setEnabled(false);
    return true;
}

void TfrmNotaXMLEntra::Btc2Click()
{
    // Covers calls that do not come through the disabled button.
    if (m_gravada)
        return;
    if (!Validacoes())
    {
        Mensagem(QStringLiteral("Informe corretamente os Dados. Complemento NFe"));
        // With the complement data wrong, the grid is locked and the focus goes to Btc1. The next
        // press that passes Validacoes unlocks it again.
        StringGrid->setEnabled(false);
        Btc1->setFocus();
        return;
    }
    StringGrid->setEnabled(true);
    StringGrid->setFocus();
    if (cmb_Pg->currentIndex() == 2)
    {
        // With no earlier note chosen, "yes" stops here and leads the clerk to Btc1, while "no"
        // goes on with the save. The row check below applies either way.
        if (Reg_Bonificacao.isEmpty() && Confirma(QStringLiteral("ATENÇÃO: Deseja Relacionar a Nota Bonificada ?")))
        {
            Btc1->setFocus();
            return;
        }
        // Must run before GravaNota, because itensParaGravar sends the NovoCus values it works
        // out.
        if (!NovosCustosBonificacao())
        {
            Mensagem(QStringLiteral("ATENÇÃO: Nota Marcada como Bonificação mas sem Itens Bonificados"));
            return;
        }
    }
    // The order matters: this spreads the paid lines' cost over the free goods, CalculaImpostos
    // then derives the fiscal and taxed costs, and GravaNota reads the resulting cells. Answering
    // "no" below does no harm to a later press, since the spreading starts again from the note's
    // own cost.
    AbateBonificacaoNota();
    if (!Confirma(QStringLiteral("Podemos Gravar a Nota ?")))
        return;
    aguarde(true);
    CalculaImpostos();
    if (!GravaNota())
    {
        Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."),
                 QStringLiteral("Gravação da Nota"));
        aguarde(false);
        return;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"));
    // The mirror is tried only on "yes". If it fails, the window stays open with the note already
    // stored, and m_gravada blocks another save.
    if (Confirma(QStringLiteral("Deseja Imprimir Espelho da Nota ?")) && !ImprimeEspelho())
        return;
    aguarde(false);
    close();
}

bool TfrmNotaXMLEntra::ImprimeEspelho()
{
    if (!janelas::conectaRelatorios(this, m_relatorio, janelas::SemConexao, janelas::TituloImpressaoNota))
    {
        if (Confirma(QStringLiteral("Tenta Novamente, do Contrário Programa será fechado.")))
            return false;
        close();
    }
    // The report finds the stored note by this key, rebuilt from the same boxes used at the save,
    // so supplier, number and series must still be unchanged here.
    const QString chave = chaveNota();
    const QString fornecedor = TFuncGerais::So_NumerosT(edt_CnpjFab->text()) + u' ' + edt_RazaoFab->text().trimmed();
    return receipt::relatorios::imprimeNota(
        this, m_relatorio, [&](db::DbQuery &q) { receipt::relatorios::preparaNotaItens(q, chave); },
        QStringLiteral("Erro DataModuloR, NotaXmlEntra"), QStringLiteral("Rel_NFe_Entrada_2.fr3"), true,
        receipt::relatorios::lojaDoCabecalho(sessao().lojasRede),
        {{QStringLiteral("Fornec"), fornecedor},
         {QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni}});
}
