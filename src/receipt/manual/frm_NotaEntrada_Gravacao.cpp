/*
 * Takes a typed note from its installments through the cross-check and cost summary to the
 * database, and then offers a printed copy. The save button drives the sequence: header checks,
 * comparison of item sums with the header, costs per item, confirmation, and the save. The order
 * matters because the steps hand data on through members and the grid: ChecaNota resets the
 * PIS/COFINS totals and sets the FECP ones, cria_grade_nota writes unit costs into the grid, and
 * the item builder reads those costs and adds up PIS/COFINS for the header.
 */
#include "receipt/manual/frm_NotaEntrada.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/FalhaBanco.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/NotaEntradaTextos.h"
#include "receipt/manual/dados/NotaEntradaSql.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"
#include "receipt/resumo/frm_ResumoNF.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <tuple>

using janelas::rotulo;
using receipt::manual::NotaEntradaSql;
using receipt::dataDe;
using receipt::textoValor;
using receipt::truncaCentavos;
using receipt::valorDe;
using receipt::manual::TituloLojaNotaEntrada;
using receipt::manual::MsgFinanceiroNotaEntrada;

// ---- Installments, cross-check, cost summary and saving

void TfrmNotaEntrada::cmb_PgKeyPress(QObject *, QChar &)
{
    // A key press on the combo opens the installment window, except for index 2, which needs no
    // installments.
    if (cmb_Pg->currentIndex() != 2)
        Parcelamento();
}

void TfrmNotaEntrada::Parcelamento()
{
    if (valorDe(edt_TotalNota) <= Money())
    {
        Mensagem(QStringLiteral("Informe o Valor da Nota"));
        return;
    }
    lbl_Aguarde->show();
    TfrmParcelamento d(this, meios());
    d.recebeNota({.loja = cmb_Loja->currentText(),
                  .cnpj = edt_CnpjFab->text(),
                  .razao = edt_RazaoFab->text(),
                  .nota = edt_Nota->text(),
                  .serie = edt_Serie->text(),
                  .pagamento = cmb_Pg->currentIndex(),
                  .total = edt_TotalNota->text(),
                  .recebimento = edt_Recebimento->text(),
                  .emissao = edt_Emissao->text()});
    // The old list is dropped before the window opens, so a second visit replaces the installments
    // instead of adding to them. If the window returns no lines the list stays empty, and
    // Validacoes then refuses the note unless the payment index is 2.
    pMatriz_Parc.clear();
    ui::execModal(&d);
    // A negative condition is replaced by 1 before it is kept for the installment records.
    Public_Condicao = d.Condicao() < 0 ? 1 : d.Condicao();
    // The due date changes here from its displayed form to the Dat_Car form, the one used for the
    // other dates sent to the database. The amount stays as text and is parsed when it is used.
    for (const TfrmParcelamento::Linha &l : d.Linhas())
        pMatriz_Parc.append({l.parcela.trimmed(), TFuncGerais::Dat_Car(dataDe(l.vencimento)), l.valor.trimmed()});
    lbl_Aguarde->hide();
}

void TfrmNotaEntrada::MostraDiv(const QString &rotulo, Money informado, Money calculado)
{
    // The sign shows the direction: items adding up to 105 against a typed 100 give 5, while 95
    // gives -5. Equal amounts show nothing.
    const Money diferenca = calculado - informado;
    if (diferenca.isZero())
        return;
    Mensagem(QStringLiteral("Calculado: ") + textoValor(calculado) + QStringLiteral(" Informado: ") +
                 textoValor(informado),
             rotulo);
    Mensagem(rotulo + QStringLiteral(" Divergência de ") + textoValor(diferenca),
             QStringLiteral("Checagem Entrada de Notas"));
}

// Adds up the occupied grid rows and compares them with the typed header. The first divergence is
// shown, the header is reopened and the method returns false, so one difference is handled per
// attempt.
bool TfrmNotaEntrada::ChecaNota()
{
    // itensParaGravar only adds to these two totals, so they have to start from zero on each save
    // attempt. Otherwise a second attempt would carry the amounts of the first.
    pnSomaPis = pnSomaCofins = Money();
    Money ipi, fecp, fecpSt, baseIcms, icms, baseSt, st, total, frete, outros, desconto, seguro, pFecp;
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (!linhaOcupada(r))
            continue;
        const auto v = [&](int col) { return valorDe(Grid_Item->Cells(col, r)); };
        ipi += v(cVlIpi);
        fecp += v(cVlFecp);
        fecpSt += v(cVlFecpSt);
        baseIcms += v(cBaseIcms);
        icms += v(cVlIcms);
        baseSt += v(cBaseSt);
        st += v(cVlSt);
        total += v(cTotal);
        frete += v(cFrete);
        outros += v(cOutros);
        desconto += v(cDesconto);
        seguro += v(cSeguro);
        // One FECP rate is kept for the whole note, the first that isn't zero: rows with 0, 2 and
        // 1 give 2.
        if (pFecp.isZero())
            pFecp = v(cFecp);
    }
    // The order of this table decides which divergence is reported first.
    const std::tuple<QLineEdit *, Money, QString> comparacoes[] = {
        {edt_BaseIcms, baseIcms, QStringLiteral("Base Cálculo ICMS ")},
        {edt_ValIcms, icms, QStringLiteral("Valor do ICMS ")},
        {edt_BaseSt, baseSt, QStringLiteral("Valor de Base ICMS ST ")},
        {edt_ValorSt, st, QStringLiteral("Valor de Base ICMS ST ")},
        {edt_Frete, frete, QStringLiteral("Valor de Frete")},
        {edt_Encargos, outros, QStringLiteral("Valor Outros Enc.")},
        {edt_Desconto, desconto, QStringLiteral("Valor Desconto ")},
        {edt_Seguro, seguro, QStringLiteral("Valor Seguro")}};
    for (const auto &[campo, soma, rotulo] : comparacoes)
    {
        // The comparison is exact, with no allowance for rounding: a sum of 99.99 against a typed
        // 100.00 stops the save.
        if (valorDe(campo) == soma)
            continue;
        MostraDiv(rotulo, valorDe(campo), soma);
        // The fields are enabled first because Qt doesn't give the focus to a disabled widget.
        Habilita1();
        campo->setFocus();
        return false;
    }
    // IPI isn't compared with the header. The sum of the items replaces what the field held, and
    // GravaNota sends that value.
    edt_Ipi->setText(textoValor(ipi));
    // Items of 1000, IPI 50, ST 30, freight 20 and discount 10 must match a typed total of 1090.
    // FECP on ST is part of the sum; the FECP of the item's own ICMS isn't added.
    const Money calculado = ipi + fecpSt + st + total + frete + outros + seguro - desconto;
    if (valorDe(edt_TotalNota) != calculado)
    {
        MostraDiv(QStringLiteral("Total da Nota"), valorDe(edt_TotalNota), calculado);
        Habilita1();
        edt_TotalNota->setFocus();
        return false;
    }
    // These are set after the comparisons have passed, and GravaNota reads them for the header.
    p_nSomaFecpICMS = fecp;
    p_nSomaFecpST = fecpSt;
    p_pFecp = pFecp;
    return true;
}

std::pair<Money, Money> TfrmNotaEntrada::AliquotasPisCofins(const ConfiguracaoPrograma &taxas, const QString &cstPisCad,
                                                            const QString &regime)
{
    // This is a text comparison, so it relies on two-digit codes: "01" to "03" go on to the rates,
    // "04" and above give zero. A code without its zero, such as "1", sorts after "04" and would
    // give zero too. A blank sorts before it and takes the rates.
    if (cstPisCad >= QStringLiteral("04") || regime == u"1")
        return {};
    // Store regime "2" takes the presumed-profit rates; what is left after "1" and "2" takes the
    // real-profit rates.
    if (regime == u"2")
        return {taxas.pisPresumido, taxas.cofPresumido};
    return {taxas.pisReal, taxas.cofReal};
}

// Works out three unit costs per item, writes them into the grid and shows them in the summary
// window. It returns true on its single path, so the user's decision comes from the question asked
// afterwards by ColorButton2Click.
bool TfrmNotaEntrada::cria_grade_nota()
{
    lbl_Aguarde->show();
    TfrmResumoNF::Resumo resumo{.loja = cmb_Loja->currentText(),
                                .cnpj = edt_CnpjFab->text(),
                                .razao = edt_RazaoFab->text(),
                                .nota = edt_Nota->text(),
                                .serie = edt_Serie->text(),
                                .total = edt_TotalNota->text(),
                                .linhasGrade = Grid_Item->RowCount(),
                                .linhas = {}};
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (!linhaOcupada(r))
            continue;
        const auto cel = [&](int col) { return Grid_Item->Cells(col, r); };
        const auto v = [&](int col) { return valorDe(cel(col)); };
        const auto [pPis, pCof] = AliquotasPisCofins(configuracao(), cel(cCstPisCad), Public_Regime_Loja);
        // Any text other than "Sem Crédito", an empty cell included, counts as having credit.
        const QString credito = cel(cCredIcms) == u"Sem Crédito" ? QStringLiteral("N") : QStringLiteral("S");
        // This is the count of units, not of packages, so the costs below are per unit.
        const Money qtd = v(cUnid);
        Money crI, dbI, crPis, dbPis;
        // The last four arguments receive the results, the ICMS and PIS/COFINS credits and debits.
        // The formulas below combine them directly with unit prices, so they have to be amounts
        // per unit.
        TFuncGerais::CalcImpostos(Public_cUF, Public_UF_Loja, Public_Regime_Loja, credito, cel(cCstCad),
                                  cel(cCstPisCad), v(cTotal), v(cRedBcCad), v(cIcmsCad), v(cFecpCad), pPis, pCof,
                                  v(cVlPis), v(cVlCofins), cel(cCst), cel(cCfop), v(cBaseIcms), v(cRedBc),
                                  v(cPerIcms), v(cVlFecp), qtd, v(cVendaCad), v(cVlIcms), crI, dbI, crPis, dbPis);
        // an item always has units (the include refuses none); a damaged row must not divide by zero
        const Money unitario = qtd.isZero() ? Money() : v(cTotal) / qtd;
        // ST, FECP on ST and IPI are amounts for the whole line and are spread over its units: 30
        // + 2 + 8 = 40 over 20 units adds 2 to each.
        Money extra = v(cVlSt) + v(cVlFecpSt) + v(cVlIpi);
        if (extra > Money() && !qtd.isZero())
            extra = extra / qtd;
        // Example with a line of 200 and 20 units: the unit price is 10, and with 2 of extra the
        // cost is 12. With credits of 0.50 and 1.80 the fiscal cost is 7.70, which leaves the
        // extra out. With debits of 0.90 and 2.50 the cost with taxes is 12 + 0.40 + 0.70 = 13.10.
        const Money fiscal = unitario - crPis - crI;
        const Money custo = unitario + extra;
        const Money impostos = custo + (dbPis - crPis) + (dbI - crI);

        // Grid row r goes to position r - 1, so the summary stays aligned with the grid. If rows 1
        // and 3 are filled, the list has three entries and the middle one is blank.
        resumo.linhas.resize(r);
        // The values are assigned by position, so their order must follow the member order of the
        // summary line.
        resumo.linhas[r - 1] = {cel(cId),        cel(cDesc),         cel(cQtdEmb),       cel(cQtde),
                                 cel(cUnid),      cel(cTotal),        cel(cCst),          cel(cCstCad),
                                 cel(cCfop),      cel(cCfopCad),      textoValor(custo),  cel(cCustoCad),
                                 textoValor(fiscal), textoValor(impostos), cel(cVendaCad), cel(cPerIcms),
                                 cel(cIcmsCad),   cel(cBaseIcms),     cel(cVlIcms),       cel(cCredIcms),
                                 cel(cNcm),       cel(cNcmCad),       cel(cCestNf),       cel(cCestCad),
                                 cel(cCstPisCad)};
        // The item builder reads these three cells as custunit, custfisc and custimpo, so this
        // method has to run before GravaNota.
        Grid_Item->setCells(cCustoUnit, r, textoValor(custo));
        Grid_Item->setCells(cCustoFisc, r, textoValor(fiscal));
        Grid_Item->setCells(cCustoImpo, r, textoValor(impostos));
    }
    TfrmResumoNF janela(resumo, this, meios());
    ui::execModal(&janela);
    lbl_Aguarde->hide();
    return true;
}

namespace
{
// A grid or field number as the packed texts take it: "." separator, shortest form.
QString numeroTripa(const QString &texto)
{
    return receipt::valorTripa(valorDe(texto));
}
} // namespace

// Builds one record per occupied grid row and, as a side effect, adds the PIS and COFINS of each
// to the note's totals. Calling it twice without ChecaNota in between counts them twice.
QList<receipt::ItemNota> TfrmNotaEntrada::itensParaGravar()
{
    using receipt::CampoItem;
    QList<receipt::ItemNota> itens;
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    // Date and time are read once, so the items of a note share the same stamp even if the clock
    // moves on during the loop.
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    const QString recebimento = TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()));
    const bool normal = cmb_Regime->currentIndex() == 2;
    const QString pisCof = codigoPisCofins();
    const QString branco = QStringLiteral(" ");
    const Money cem(100);
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (!linhaOcupada(r))
            continue;
        const auto cel = [&](int col) { return Grid_Item->Cells(col, r); };
        const auto num = [&](int col) { return numeroTripa(cel(col)); };
        // The number counts the items already built, not the grid rows: with rows 1 and 3 filled
        // they become "001" and "002". It also ends the item's key, so it has to be worked out
        // before the record is appended.
        const QString sequencia = QString::number(itens.size() + 1).rightJustified(3, u'0');
        const Money unidades = valorDe(cel(cUnid));
        // The unit price is cut to cents, not rounded: 10.00 over 3 units gives 3.33. Zero units
        // give zero instead of a division by zero.
        const Money vuncom = unidades.isZero() ? Money() : truncaCentavos(valorDe(cel(cTotal)) / unidades);
        receipt::ItemNota i;
        // Fields with no source on the form get a single blank or a fixed value. The cCst cell
        // holds either a CST or a CSOSN, so the regime sends it to one of the two columns and
        // blanks the other. More than one unit per package makes the commercial unit "Cx",
        // otherwise "Un". An IPI code shorter than two characters is stored as "99".
        const std::pair<CampoItem, QString> campos[] = {
            {CampoItem::id_nfi, idNf + sequencia}, {CampoItem::tpnf, "0"}, {CampoItem::loja, pLoja},
            {CampoItem::cnpj, cnpj}, {CampoItem::nota, edt_Nota->text()},
            {CampoItem::serie, edt_Serie->text()}, {CampoItem::sequencia, sequencia}, {CampoItem::cfop, cel(cCfop)},
            {CampoItem::modelo, edt_Modelo->text()}, {CampoItem::recebimento, recebimento}, {CampoItem::dtdg, hoje},
            {CampoItem::hora_dg, hora}, {CampoItem::cean, branco}, {CampoItem::extipi, branco},
            {CampoItem::ucom, valorDe(cel(cQtdEmb)) > Money(1) ? "Cx" : "Un"},
            // the packages and units as typed may carry thousands separators ("1.000,5")
            {CampoItem::qcom, num(cQtde)}, {CampoItem::vuncom, receipt::valorTripa(vuncom)},
            {CampoItem::vprod, num(cTotal)}, {CampoItem::ceantrib, branco}, {CampoItem::utrib, "Un"},
            {CampoItem::qtrib, num(cUnid)}, {CampoItem::vfrete, num(cFrete)}, {CampoItem::vseg, num(cSeguro)},
            {CampoItem::vdesc, num(cDesconto)}, {CampoItem::voutro, num(cOutros)}, {CampoItem::indtot, "1"},
            {CampoItem::nitemped, branco}, {CampoItem::origem, cel(cOrigem)},
            {CampoItem::cst, normal ? cel(cCst) : branco}, {CampoItem::modbc, "3"}, {CampoItem::vbc, num(cBaseIcms)},
            {CampoItem::picms, num(cPerIcms)}, {CampoItem::redbc, num(cRedBc)}, {CampoItem::vicms, num(cVlIcms)},
            {CampoItem::vicmsdeson, num(cDeson)}, {CampoItem::motdesicms, "9"}, {CampoItem::modbcst, cel(cModSt)},
            {CampoItem::pmvast, num(cMva)}, {CampoItem::predbcst, num(cRedSt)}, {CampoItem::picmsst, num(cPerSt)},
            {CampoItem::vicmsst, num(cVlSt)}, {CampoItem::pdif, "0.00"}, {CampoItem::vicmsdif, "0.00"},
            {CampoItem::vicmsop, "0.00"}, {CampoItem::vbcstret, "0.00"}, {CampoItem::vicmsstret, "0.00"},
            {CampoItem::csosn, normal ? branco : cel(cCst)}, {CampoItem::vbcipi, num(cBaseIpi)},
            {CampoItem::pipi, num(cPerIpi)}, {CampoItem::vunidipi, "0.00"}, {CampoItem::vipi, num(cVlIpi)},
            {CampoItem::cstpis, pisCof}, {CampoItem::vbcpis, num(cBasePis)}, {CampoItem::ppis, num(cPerPis)},
            {CampoItem::vpis, num(cVlPis)}, {CampoItem::cstcofins, pisCof}, {CampoItem::vbccofins, num(cBaseCofins)},
            {CampoItem::pcofins, num(cPerCofins)}, {CampoItem::vcofins, num(cVlCofins)}, {CampoItem::xped, branco},
            {CampoItem::cprod, branco}, {CampoItem::xprod, branco}, {CampoItem::dval, branco},
            {CampoItem::dfab, branco},
            {CampoItem::cstipi, cel(cCstIpi).trimmed().size() < 2 ? QStringLiteral("99") : cel(cCstIpi).trimmed()},
            {CampoItem::nlote, branco}, {CampoItem::pfecp, num(cFecp)}, {CampoItem::fecpicms, num(cVlFecp)},
            {CampoItem::fecpst, num(cVlFecpSt)}, {CampoItem::qtd_entrada, num(cUnid)}, {CampoItem::id_prod, cel(cId)},
            {CampoItem::custunit, num(cCustoUnit)}, {CampoItem::custmed, "0"}, {CampoItem::custfisc, num(cCustoFisc)},
            {CampoItem::custmfisc, "0"},
            {CampoItem::ncm, cel(cNcm).trimmed().isEmpty() ? branco : cel(cNcm)},
            {CampoItem::cest, cel(cCestNf).trimmed().isEmpty() ? branco : cel(cCestNf)},
            {CampoItem::custimpo, num(cCustoImpo)}, {CampoItem::custant, num(cCustoCad)},
            {CampoItem::venda2, num(cVendaCad)}, {CampoItem::vbcst, num(cBaseSt)}, {CampoItem::pfecpst, num(cFecpSt)},
            {CampoItem::cbenef, branco}, {CampoItem::tipo_nf, "E"}};
        // Each value is placed by its key, so the order of the table doesn't matter. If a key were
        // listed twice, the later value would stand.
        for (const auto &[c, v] : campos)
            i[c] = v;
        itens << i;
        const Money base = valorDe(cel(cBasePis));
        // Each item is cut to cents before it is added. Two items with base 10.80 at 1.65 give
        // 0.17 each, 0.34 in all, where the joint base of 21.60 would give 0.35.
        pnSomaPis += truncaCentavos(base * valorDe(cel(cPerPis)) / cem);
        pnSomaCofins += truncaCentavos(base * valorDe(cel(cPerCofins)) / cem);
    }
    return itens;
}

// Turns the installments kept by Parcelamento into records for saving.
QList<receipt::ParcelaNota> TfrmNotaEntrada::parcelasParaGravar()
{
    using receipt::CampoParcela;
    QList<receipt::ParcelaNota> parcelas;
    // An empty list is returned as it is, with a message when the payment index is below 2. The
    // message doesn't stop the caller; it is Validacoes that refuses such a note earlier in the
    // save.
    if (pMatriz_Parc.isEmpty())
    {
        if (cmb_Pg->currentIndex() < 2)
        {
            Mensagem(MsgFinanceiroNotaEntrada);
            cmb_Pg->setFocus();
        }
        return parcelas;
    }
    // An expense code shorter than two characters becomes a single blank. The member itself is
    // changed, so later reads see the blank as well.
    if (Public_Desp.trimmed().size() < 2)
        Public_Desp = QStringLiteral(" ");
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    const QString cnpj = cnpjFornecedor();
    for (const Parcela &p : pMatriz_Parc)
    {
        receipt::ParcelaNota l;
        // The bank, document and payment-date fields go out blank and the paid amount as zero,
        // since the form has no payment data at this point. The installment's own amount is parsed
        // again because it was kept as typed text.
        const std::pair<CampoParcela, QString> campos[] = {
            {CampoParcela::tipo, "P"},
            {CampoParcela::cnpj, cnpj},
            {CampoParcela::nota, edt_Nota->text()},
            {CampoParcela::serie, edt_Serie->text()},
            {CampoParcela::parcela, QStringLiteral("0") + TFuncGerais::So_Numerosv(p.numero)},
            {CampoParcela::vencto, TFuncGerais::So_Numerosv(p.vencimento)},
            {CampoParcela::valor, numeroTripa(p.valor)},
            {CampoParcela::bco, " "},
            {CampoParcela::ag, " "},
            {CampoParcela::cc, " "},
            {CampoParcela::doc, " "},
            {CampoParcela::datpag, " "},
            {CampoParcela::vlpago, "0"},
            {CampoParcela::desp_rec, Public_Desp},
            {CampoParcela::dat_alt, hoje},
            {CampoParcela::hora_alt, hora},
            {CampoParcela::usuario, sessao().nomeUsuario},
            {CampoParcela::id_loja, pLoja},
            {CampoParcela::condicao, receipt::condicaoParaEnvio(Public_Condicao)}};
        for (const auto &[c, v] : campos)
            l[c] = v;
        parcelas << l;
    }
    return parcelas;
}

QString TfrmNotaEntrada::GeraItens()
{
    // Building the items also adds to the PIS/COFINS totals, so a call between ChecaNota and
    // GravaNota would double what the header stores.
    return receipt::tripaItens(QStringLiteral("M"), itensParaGravar());
}

QString TfrmNotaEntrada::GeraTripaParc()
{
    // With no installments and a payment index below 2, this also shows the message and moves the
    // focus, as parcelasParaGravar does.
    return receipt::tripaParcelas(parcelasParaGravar());
}

// Gathers items, installments and header and stores them in one call. True means that the
// connection, the call and the answer of the database function were all good; the three failures
// return false.
bool TfrmNotaEntrada::GravaNota()
{
    using receipt::ArgNota;
    receipt::NotaParaGravar n;
    // The items come first because building them fills pnSomaPis and pnSomaCofins, which the
    // header table below copies as soon as it is created. Building them after it would send zeros.
    n.itens = itensParaGravar();
    n.parcelas = parcelasParaGravar();
    auto &c = n.cabecalho;
    const auto money = [](const QLineEdit *e) { return receipt::valorTripa(valorDe(e)); };
    // Some values are derived here. The regime combo counts from 0, so index 2 is sent as crt 3.
    // iddest is "2" when the supplier's state differs from the store's and "1" when they are
    // equal. An entry accepted with an invalid CNPJ goes as type "I", others as "M". FECP, PIS and
    // COFINS come from sums over the items, not from typed fields.
    const std::pair<ArgNota, QString> args[] = {
        {ArgNota::id_nf, chaveNota()}, {ArgNota::tpnf, "0"}, {ArgNota::loja, pLoja},
        {ArgNota::cnpj, cnpjFornecedor()}, {ArgNota::nota, edt_Nota->text()}, {ArgNota::serie, edt_Serie->text()},
        {ArgNota::modelo, edt_Modelo->text()}, {ArgNota::emissao, TFuncGerais::Dat_Car(dataDe(edt_Emissao->text()))},
        {ArgNota::recebimento, TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()))},
        {ArgNota::dtdg, TFuncGerais::Dat_Car(relogio::hoje())},
        {ArgNota::hora_dg, relogio::hora().toString(QStringLiteral("hh:mm:ss"))},
        {ArgNota::id_usu, QString::number(sessao().idUsuario)}, {ArgNota::vltotal, money(edt_TotalNota)},
        {ArgNota::vlprod, money(edt_TotalNota)}, {ArgNota::frete, money(edt_Frete)},
        {ArgNota::encargos, money(edt_Encargos)}, {ArgNota::desconto, money(edt_Desconto)},
        {ArgNota::seguro, money(edt_Seguro)}, {ArgNota::base_icms, money(edt_BaseIcms)},
        {ArgNota::vl_icms, money(edt_ValIcms)}, {ArgNota::base_st, money(edt_BaseSt)},
        {ArgNota::vl_st, money(edt_ValorSt)}, {ArgNota::fecpicms, receipt::valorTripa(p_nSomaFecpICMS)},
        {ArgNota::fecpst, receipt::valorTripa(p_nSomaFecpST)}, {ArgNota::perfecp, receipt::valorTripa(p_pFecp)},
        {ArgNota::ipi, money(edt_Ipi)}, {ArgNota::pis, receipt::valorTripa(pnSomaPis)},
        {ArgNota::cofins, receipt::valorTripa(pnSomaCofins)}, {ArgNota::chave_nfe, edt_ChaveNF->text()},
        {ArgNota::tipo_lanc, Public_Invisivel == u"S" ? "I" : "M"},
        {ArgNota::indpag, QString::number(cmb_Pg->currentIndex())}, {ArgNota::tpemis, "1"},
        {ArgNota::finfnfe, "1"}, {ArgNota::procemi, "0"}, {ArgNota::crt, QString::number(cmb_Regime->currentIndex() + 1)},
        {ArgNota::inddest, "1"}, {ArgNota::tipo_nf, "e"}, {ArgNota::indfinal, "0"}, {ArgNota::indpres, "1"},
        {ArgNota::iddest, Public_cUF != Public_UF_Loja ? "2" : "1"}, {ArgNota::tpimp, "1"}, {ArgNota::dhcont, " "},
        {ArgNota::refnfe, " "}, {ArgNota::cuf, Public_cUF}, {ArgNota::ref_nfp, " "},
        {ArgNota::ie_emit, Public_Ie.trimmed().size() < 2 ? QStringLiteral(" ") : Public_Ie},
        {ArgNota::model, edt_Modelo->text()}, {ArgNota::refcte, " "}, {ArgNota::iest, " "},
        {ArgNota::natop, "Entrada Mercadorias Manual"}, {ArgNota::nfreg, " "}, {ArgNota::inf_adic, " "}};
    for (const auto &[a, v] : args)
        c[a] = v;
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return false;
    }
    // Handles a database error thrown by the save: it goes to the error log with its own text,
    // while the user gets the general connection message.
    const auto falha = [this](const db::DbError &e)
    {
        return receipt::registraBruto(meios().erros,
                                      {.local = {},
                                       .texto = janelas::SemConexao,
                                       .titulo = janelas::TituloConexao,
                                       .tituloDetalhe = QStringLiteral("Inclusão Pedidos"),
                                       .desconecta = false},
                                      QStringLiteral("Erro ins_Nota_001, NotaEntrada"), e);
    };
    // Declared outside the step so that the answer outlives the lambda. A failure can come in two
    // ways: an error makes the step itself return false, while a refusal by the function arrives
    // as a false answer with its reason in text.
    db::FunctionAnswer resposta;
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&] { resposta = receipt::gravaNota(TFormBase::meios().banco.conexao(), n); }))
        return false;
    if (!resposta)
    {
        // the function stored nothing and says why
        Mensagem(resposta.text, QStringLiteral("Inclusão Pedidos"));
        return false;
    }
    return true;
}

// Runs the whole save. Each step that fails or is declined before the save returns with the form
// still open, so the user can correct the data and press the button again.
void TfrmNotaEntrada::ColorButton2Click()
{
    const QString titulo = QStringLiteral("Gravação da Nota");
    // the store right is checked again: the header may have been kept open a long time
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLojaNotaEntrada);
        return;
    }
    if (!Validacoes())
    {
        edt_TotalNota->setFocus();
        return;
    }
    if (!ChecaNota())
        return;
    // This has to come after ChecaNota, so that costs are worked out on items that match the
    // header, and before GravaNota, which stores the costs it leaves in the grid.
    cria_grade_nota();
    if (!Confirma(QStringLiteral("Podemos Gravar a Nota ?")))
        return;
    if (!GravaNota())
    {
        // GravaNota has already dealt with the cause by now; this message tells the user that the
        // note wasn't stored and can be tried again.
        Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."), titulo);
        return;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"), titulo);
    if (Confirma(QStringLiteral("Deseja Imprimir Espelho da Nota ?")))
    {
        // The note is already stored at this point, so a failed print doesn't undo it. The form
        // isn't closed from here in that case, and another attempt to save the same note would be
        // stopped by TestaNota.
        if (!ImprimeEspelho())
            return;
    }
    // close() delivers the close event before it returns, so the flag has to be set first for the
    // closing code to see it.
    pEncerraDireto = true;
    close();
}

// Shows the printed copy of the stored note. False stands for a failed connection or query, and
// ColorButton2Click then skips its own closing of the form.
bool TfrmNotaEntrada::ImprimeEspelho()
{
    if (!janelas::conectaRelatorios(this, m_relatorio, janelas::SemConexao, janelas::TituloImpressaoNota))
    {
        // Answering no closes the form here. Answering yes leaves it open, and in both cases this
        // attempt to print ends.
        if (!Confirma(QStringLiteral("Tenta Novamente, do Contrário Programa será fechado.")))
            close();
        return false;
    }
    if (!janelas::conectaRelatorios(this, m_relatorio))
        return false;
    TDataModule1R &dmr = m_relatorio;
    const auto falha = [this](const db::DbError &e)
    {
        return receipt::registraBruto(meios().erros,
                                      {.local = {},
                                       .texto = janelas::SemConexaoR,
                                       .titulo = QStringLiteral("Impressão da Nota 2"),
                                       .desconecta = false},
                                      QStringLiteral("Erro Select DataModule1R, NotaEntrada"), e);
    };
    // The note's data is opened in the same module that then loads and prepares the report, so the
    // query has to come before both.
    if (!janelas::passoBancoPorErro(this, falha, [&] { receipt::manual::abreNotaItens(dmr, chaveNota()); }))
        return false;
    if (dmr.CarregaRelatorio(QStringLiteral("Rel_NFe_Entrada_2.fr3"), QStringLiteral("Impressão da Nota 3"), true,
                             this))
    {
        report::Report &rel = dmr.frxReport11;
        // The name is taken from the second entry of the list. With fewer than two entries it
        // stays empty and the report is still shown.
        const QString primeira = sessao().lojasRede.size() > 1 ? sessao().lojasRede[1] : QString();
        // Skips the two-digit code and its space, then stops at the separator: in "01 Centro | SP"
        // the separator is at 9, so 9 - 3 = 6 characters from position 3 give "Centro". Without a
        // separator the length would be negative, and qMax turns it into 0, an empty name.
        const QString loja = primeira.mid(3, qMax(0, int(primeira.indexOf(QStringLiteral(" | "))) - 3));
        rel.setVariable(QStringLiteral("Fornec"), edt_CnpjFab->text() + u' ' + edt_RazaoFab->text());
        rel.setVariable(QStringLiteral("Loja"), loja);
        rel.setVariable(QStringLiteral("Cliente"), loja);
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
        // A report that can't be prepared shows its own error text, but the method still goes on
        // to return true, so the form closes as after a normal print.
        if (rel.prepare())
            rel.showPreview(this);
        else
            Mensagem(rel.errorString(), QStringLiteral("Impressão da Nota 3"));
    }
    // Placed after the if, so the query is also closed when the report couldn't be loaded.
    fechaConsultaRelatorio(dmr);
    return true;
}
