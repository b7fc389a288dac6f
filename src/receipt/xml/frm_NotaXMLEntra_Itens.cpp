/*
 * Handles the item grid of the incoming note window: typed quantities, instalments, taxes, sale
 * prices and bonus goods. A new quantity goes through regraCusto, which recomputes the row's unit
 * cost, and that cost feeds CalculaImpostos, the price window and the bonus rebate. The methods
 * share the grid itself, m_custoNota (costs kept from before a rebate), pMatriz_Parc
 * (instalments), pMatriz_Precos (prices before and after) and Reg_Bonificacao (items of the note
 * of origin). btnMargemClick runs CalculaImpostos first because the price window shows the cost
 * with taxes. Grid rows start at 1, since row 0 holds the titles.
 */
#include "receipt/xml/frm_NotaXMLEntra.h"

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/manual/frm_NotaEntrada.h"
#include "receipt/notas/frm_ConsNFeFornec2.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/xml/Conferencia.h"
#include "receipt/xml/LeituraNota.h"
#include "receipt/xml/frm_NotaVePrecos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace receipt::xml;

// ---- Quantities

void TfrmNotaXMLEntra::StringGridSelectCell(int col, int row)
{
    // Columns to the right of the quantity can't hold the cursor, so it is sent back to the
    // quantity of the same row. The model has no title row, hence row - 1: grid row 3 is model row
    // 2. PublicLinha is left as it was on this path.
    if (col > cQtdUnd)
    {
        StringGrid->setCurrentIndex(StringGrid->model()->index(row - 1, cQtdUnd));
        return;
    }
    // Just a change of row takes a new copy of the quantity. Taking it again within the same row
    // could store a value already being edited, and regraCusto would have nothing good to put
    // back.
    if (row != PublicLinha)
    {
        PublicEntrada = false;
        m_qtdAntes = StringGrid->Cells(cQtdUnd, row);
    }
    PublicLinha = row;
}

// Recomputes the unit cost of a row from its total and its quantity, then warns when it strays
// from the previous cost. The setas flag chooses the wording of the warning and nothing else.
void TfrmNotaXMLEntra::regraCusto(int row, bool setas)
{
    const Money quantidade = valor(cQtdUnd, row);
    if (quantidade <= Money())
    {
        // a row without units would divide its total by nothing: the quantity it had comes back
        Mensagem(QStringLiteral("Quantidade Inválida, informe uma quantidade maior que zero"));
        // m_qtdAntes belongs to PublicLinha, so it may be written back to that row alone; in
        // another row it would plant a foreign quantity.
        if (row == PublicLinha)
            StringGrid->setCells(cQtdUnd, row, m_qtdAntes);
        PublicEntrada = false;
        return;
    }
    // An accepted quantity becomes the one to return to if the next entry in this row is refused.
    if (row == PublicLinha)
        m_qtdAntes = StringGrid->Cells(cQtdUnd, row);
    // The cost kept for this row came from the old quantity. If it stayed, AbateBonificacaoNota
    // would write it back over the cost computed below.
    m_custoNota.remove(row);
    const Money custo = custoUnitario(valor(cTotal, row), quantidade);
    StringGrid->setCells(cCustNf, row, br::formatFloat(QStringLiteral("###,###,###,##0.0000"), custo));
    switch (variacaoCusto(custo, valor(cCustAnt, row)))
    {
    case VariacaoCusto::Superior:
        Mensagem(setas ? QStringLiteral("ATENÇÃO: Vaviação de Custo superior a 20%")
                       : QStringLiteral("ATENÇÃO: Variação de Custo superior a 20%"));
        break;
    case VariacaoCusto::Inferior:
        Mensagem(setas ? QStringLiteral("ATENÇÃO: Vaviação de Custo inferior a 20%")
                       : QStringLiteral("ATENÇÃO: Variação de Custo inferior a 20%"));
        break;
    case VariacaoCusto::Nenhuma:
        break;
    }
}

void TfrmNotaXMLEntra::StringGridKeyPress(QObject *, QChar &Key)
{
    // The key is copied before it is cleared: the caller gets a null character back, while
    // teclaGrade still receives the real key, the editable column and the rule to apply to the
    // row.
    const QChar tecla = Key;
    Key = QChar(0);
    teclaGrade(tecla, cQtdUnd, [this](int row) { regraCusto(row, false); });
}

void TfrmNotaXMLEntra::StringGridKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Up and Down leave the row without a confirming key, so the cost rule is applied here too.
    // Fewer than two rows means there is nothing below the titles.
    if ((Key != Qt::Key_Up && Key != Qt::Key_Down) || StringGrid->RowCount() < 2)
        return;
    // PublicLinha may still be below 1 when no row has been selected; the first item then stands
    // in for it, so the title row is never computed.
    regraCusto(PublicLinha < 1 ? 1 : PublicLinha, true);
}

// ---- Installments and checks

void TfrmNotaXMLEntra::Btc1Click()
{
    // Two paths start here. Payment index 2 (bonus) picks a note of origin, loads its items into
    // Reg_Bonificacao and returns without instalments. Any other index opens the instalment
    // window, takes its lines back and lets Validacoes decide whether the grid opens.
    Public_NFe.clear();
    edt_Recebimento->setText(TFuncGerais::Valida_FormataData(edt_Recebimento->text()));
    if (cmb_Pg->currentIndex() == 2)
    {
        Mensagem(QStringLiteral("Nota Bonificação"));
        Mensagem(QStringLiteral("Selecione a Nota de Origem p/Abater o Custo"));
        // The test is on the length of the text alone: 10 characters or fewer count as no supplier
        // given.
        if (edt_CnpjFab->text().size() <= 10)
        {
            Mensagem(QStringLiteral("Informe o Fornecedor"), QStringLiteral("Consulta NF do Fornecedor"));
            return;
        }
        Reg_Bonificacao.clear();
        const QString cnpj = receipt::digitos(edt_CnpjFab->text());
        // The store code is what stands before the first hyphen: "12-Centro" gives "12".
        const QString loja = cmb_Loja->currentText().section(u'-', 0, 0);
        // If the window yields no note, an empty one takes its place: Reg_Bonificacao then stays
        // empty and the grid is opened all the same.
        const NotaDeOrigem origem =
            consulta::abre<TfrmConsNFeFornec2>(
                this, m_faces, [&](TfrmConsNFeFornec2 &j) { j.pedeNotas(cnpj, edt_RazaoFab->text(), loja); })
                .value_or(NotaDeOrigem{});
        // the note number inside the access key
        Public_NFe = origem.chave.mid(25, 9);
        // The last value is the new cost, zero until NovosCustosBonificacao works it out from the
        // quantities in the grid.
        for (const ItemDeOrigem &i : origem.itens)
            Reg_Bonificacao.append({i.idProd, i.qtd, i.custo, Money()});
        StringGrid->setEnabled(true);
        StringGrid->setFocus();
        return;
    }

    aguarde(true);
    TfrmParcelamento d(this, meios());
    QList<TfrmParcelamento::Linha> parcelas;
    // value() gives an empty text where an entry has fewer than three parts, so a short line
    // doesn't break the loop.
    for (const QStringList &p : std::as_const(pMatriz_Parc))
        parcelas.append({p.value(0), br::formatDate(TFuncGerais::Car_Dat(p.value(1))), p.value(2)});
    d.recebeNota({.loja = cmb_Loja->currentText(),
                  .cnpj = edt_CnpjFab->text(),
                  .razao = edt_RazaoFab->text(),
                  .nota = edt_Nota->text(),
                  .serie = edt_Serie->text(),
                  .pagamento = cmb_Pg->currentIndex(),
                  .total = edt_TotalNota->text(),
                  .recebimento = edt_Recebimento->text(),
                  .emissao = edt_Emissao->text()},
                 {.prazos = edtPrazos->text(), .parcelas = parcelas});
    if (pMatriz_Parc.size() >= 2)
        cmb_Pg->setCurrentIndex(1);
    ui::execModal(&d);
    // The window received the old instalments, so its lines replace the whole list; appending
    // without the clear would double them and inflate the sum in Validacoes.
    pMatriz_Parc.clear();
    for (const TfrmParcelamento::Linha &l : d.Linhas())
        pMatriz_Parc.append({l.parcela.trimmed(), l.vencimento.trimmed(), TFuncGerais::So_Numerosv(l.valor).trimmed()});
    // A negative condition means none was chosen and falls back to 1.
    Public_Condicao = d.Condicao() < 0 ? 1 : d.Condicao();
    aguarde(false);

    if (Validacoes())
    {
        StringGrid->setEnabled(true);
        StringGrid->setFocus();
        return;
    }
    Mensagem(QStringLiteral("Informe corretamente os Dados"), QStringLiteral("Complemento NFe Entrada"));
    StringGrid->setEnabled(false);
}

// Checks the instalments and the receipt date. A missing sum or date refuses the note, while a sum
// below the note total just warns: 500 + 400 against a total of 1000 shows two messages and still
// passes. Bonus notes skip both tests on the sum.
bool TfrmNotaXMLEntra::Validacoes()
{
    Money soma;
    for (const QStringList &p : std::as_const(pMatriz_Parc))
        soma += TFuncGerais::moneyOf(p.value(2));
    const bool bonificacao = cmb_Pg->currentIndex() == 2;
    if (soma <= Money() && !bonificacao)
    {
        Mensagem(QStringLiteral("É necessário informar os Dados Financeiros da Nota"));
        return false;
    }
    if (soma < TFuncGerais::moneyOf(edt_TotalNota->text()) && !bonificacao)
    {
        Mensagem(QStringLiteral("Valor das Parcelas Inferior ao Total da Nota"));
        Mensagem(QStringLiteral("Será Considerado Desconto no Boleto"));
    }
    // Measures length, not validity: 7 characters or fewer are refused, so "01/02/24" with its 8
    // passes. Btc1Click formats the date before this check.
    if (edt_Recebimento->text().size() <= 7)
    {
        Mensagem(QStringLiteral("É necessário informar o Recebimento da Nota"));
        edt_Recebimento->setFocus();
        return false;
    }
    return true;
}

// ---- Costs with taxes

void TfrmNotaXMLEntra::CalculaImpostos()
{
    // Fills the fiscal cost and the cost with taxes of each item. It reads the cost already in
    // cCustNf, so quantity changes and rebates have to be in the grid before it runs.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        const auto v = [&](int col) { return valor(col, r); };
        // the conference store's own regime: the process-wide one is whichever store another window read last
        const auto [pisPerc, cofinsPerc] =
            TfrmNotaEntrada::AliquotasPisCofins(configuracao(), cel(cCstPisCad), wwRegime);
        const Money quantidade = v(cQtdUnd), vPis = v(cVlPis), vCofins = v(cVlCof);
        // These four are amounts for the whole row, which is why they are divided by the quantity
        // further down.
        const Money somaIcms = v(cVlIcms) + v(cFecp) + v(cVlIcmsSt) + v(cFecpSt);
        // Just the text "0" denies the credit; an empty cell counts as "S".
        const QString credito = cel(cCredIcms) == u"0" ? QStringLiteral("N") : QStringLiteral("S");
        Money crI, dbI, crPis, dbPis;
        TFuncGerais::CalcImpostos(pPublic_cUF, wwUF, wwRegime, credito, cel(cCstCad2), cel(cCstPisCad), v(cTotal),
                                  v(cRedCad), v(cIcmsCad), v(cFecpCad), pisPerc, cofinsPerc, vPis, vCofins,
                                  cel(cCstNfe), cel(cCfopNf), v(cBcIcms), v(cRedBc), v(cIcmsNf), v(cFecp), quantidade,
                                  v(cVendaCad), somaIcms, crI, dbI, crPis, dbPis);
        const Money unitario = v(cCustNf);
        Money parteIcms, partePis;
        // With quantity zero both parts stay at zero, which avoids the division and leaves the
        // fiscal cost equal to the unit cost.
        if (!quantidade.isZero())
        {
            parteIcms = somaIcms / quantidade;
            partePis = (vPis + vCofins) / quantidade;
        }
        // Example: unit cost 10, quantity 10, ICMS amounts 18 and PIS plus COFINS 9.25 give parts
        // of 1.80 and 0.925, so the fiscal cost is 7.275.
        const Money fiscal = unitario - parteIcms - partePis;
        // Debits raise the cost and credits lower it: 10 with PIS debit 0.90 and credit 0.50, ICMS
        // debit 1.80 and credit 1.20, becomes 11.00.
        const Money comImpostos = unitario + (dbPis - crPis) + (dbI - crI);
        StringGrid->setCells(cCusFis, r, textoDecimal(fiscal));
        StringGrid->setCells(cCusImp, r, textoDecimal(comImpostos));
        StringGrid->setCells(cCustNf, r, textoDecimal(unitario));
    }
}

// ---- Prices

void TfrmNotaXMLEntra::btnMargemClick()
{
    // Opens the price window with one line per item and afterwards compares the price of each item
    // with the one it had.
    aguarde(true);
    CalculaImpostos();
    const int itens = StringGrid->RowCount() - 1;
    pMatriz_Precos.clear();
    TfrmNotaVePrecos::Itens precos{.loja = cmb_Loja->currentText(), .serie = pSerie, .modelo = pModelo, .crt = pCRT,
                                   .linhas = {}};
    for (int r = 1; r <= itens; ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        const Money preco = valor(cVendaCad, r);
        // The product id is held as a Money of whole units so that it fits beside the two prices.
        // VerificaAltPreco and VendaLida build the id the same way; changing the formula here
        // alone would stop their lookups from matching.
        const Money id = Money::fromRaw(TFuncGerais::So_NumerosT(cel(cIdProd)).toLongLong() * Money::Scale);
        // The entry is id, price before, price after. Both prices start equal, meaning unchanged.
        pMatriz_Precos.append({id, preco, preco});
        QStringList linha(TfrmNotaVePrecos::NumColunas);
        linha[TfrmNotaVePrecos::cId] = u' ' + cel(cIdProd);
        linha[TfrmNotaVePrecos::cDescricao] = QStringLiteral("  ") + cel(cDescCad);
        linha[TfrmNotaVePrecos::cCusto] = u' ' + cel(cCustNf);
        linha[TfrmNotaVePrecos::cQtd] = u' ' + cel(cQtdUnd);
        linha[TfrmNotaVePrecos::cCustoImp] = u' ' + cel(cCusImp);
        linha[TfrmNotaVePrecos::cVenda] = u' ' + cel(cVendaCad);
        linha[TfrmNotaVePrecos::cValidade] = u' ' + cel(cValidade);
        linha[TfrmNotaVePrecos::cCustoOper] = cel(cCustOper);
        precos.linhas.append(linha);
    }
    TfrmNotaVePrecos w(*this, precos, this, meios());
    ui::execModal(&w);

    nPrecosAlterados = 0;
    // Entry r - 1 belongs to grid row r because the list was filled in row order. Prices 10, 12
    // and 8 coming back as 10, 13 and 8 count one change.
    for (int r = 1; r <= itens; ++r)
    {
        auto &linha = pMatriz_Precos[r - 1];
        linha[2] = TFuncGerais::moneyOf(w.venda(r));
        if (linha[2] != linha[1])
            ++nPrecosAlterados;
    }
    aguarde(false);
    if (nPrecosAlterados > 0)
        Mensagem(QStringLiteral("Atenção, você alterou ") + QString::number(nPrecosAlterados) +
                 QStringLiteral(" Preço(s)"));
}

// Gives the new sale price of a product, or "0" both when the price wasn't changed and when the
// product isn't in the list. For a repeated product the first entry answers.
QString TfrmNotaXMLEntra::VerificaAltPreco(const QString &id) const
{
    const Money produto = Money::fromRaw(TFuncGerais::So_NumerosT(id).toLongLong() * Money::Scale);
    for (const auto &linha : pMatriz_Precos)
        if (linha[0] == produto)
            return linha[1] == linha[2] ? QStringLiteral("0") : textoDecimal(linha[2]);
    return QStringLiteral("0");
}

// Gives the price the product had before the price window opened, whether or not it was changed
// there; "0" if it isn't listed.
QString TfrmNotaXMLEntra::VendaLida(const QString &id) const
{
    const Money produto = Money::fromRaw(TFuncGerais::So_NumerosT(id).toLongLong() * Money::Scale);
    for (const auto &linha : pMatriz_Precos)
        if (linha[0] == produto)
            return textoDecimal(linha[1]);
    return QStringLiteral("0");
}

// ---- Bonus goods

int TfrmNotaXMLEntra::BuscaBonif(const QString &id) const
{
    // Ids compare as text, so "007" doesn't find "7". The result is the first position, or -1.
    for (int i = 0; i < Reg_Bonificacao.size(); ++i)
        if (Reg_Bonificacao[i].Id == id)
            return i;
    return -1;
}

// Looks for another row with the same product, trying the row directly above first and then
// searching from the top. The search includes title row 0, so callers must treat any result below
// 1 as not found.
int TfrmNotaXMLEntra::BuscaBonifItem(const QString &id, int row) const
{
    if (row >= 1 && StringGrid->Cells(cIdProd, row - 1) == id)
        return row - 1;
    for (int r = 0; r < StringGrid->RowCount(); ++r)
        if (r != row && StringGrid->Cells(cIdProd, r) == id)
            return r;
    return -1;
}

void TfrmNotaXMLEntra::AbateBonificacaoNota()
{
    // Costs lowered by an earlier run are restored first; without this, running the rebate twice
    // would lower them twice.
    for (auto it = m_custoNota.cbegin(); it != m_custoNota.cend(); ++it)
        StringGrid->setCells(cCustNf, it.key(), textoDecimal(it.value()));
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        if (!cfopBonificacao(StringGrid->Cells(cCfopNf, r)))
            continue;
        const int p = BuscaBonifItem(StringGrid->Cells(cIdProd, r).trimmed(), r);
        if (p < 1)
            continue;
        // Saved once per row: with two bonus rows for the same product, the second would otherwise
        // store the already lowered cost as the original.
        if (!m_custoNota.contains(p))
            m_custoNota.insert(p, valor(cCustNf, p));
        const Money novo = custoBonificado(valor(cQtdUnd, p), valor(cCustNf, p), valor(cQtdUnd, r));
        StringGrid->setCells(cCustNf, p, textoDecimal(novo));
    }
}

// Computes the new cost for items of the note of origin that appear in the grid, and tells whether
// any row has a bonus CFOP. The two are independent: a row updates its item whatever its CFOP.
bool TfrmNotaXMLEntra::NovosCustosBonificacao()
{
    bool bonificada = false;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        bonificada = bonificada || cfopBonificacao(StringGrid->Cells(cCfopNf, r));
        const int k = BuscaBonif(StringGrid->Cells(cIdProd, r).trimmed());
        if (k < 0)
            continue;
        TReg_Bonificacao &b = Reg_Bonificacao[k];
        // Starts from the quantity and cost of the note of origin, which aren't overwritten, so
        // repeating the call doesn't compound the reduction.
        b.NovoCus = custoBonificado(b.Qtd, b.Custuni, valor(cQtdUnd, r));
    }
    return bonificada;
}
