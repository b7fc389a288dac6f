// The item edits: one note item at a time, checked and written into the item grid.

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/ContasItem.h"
#include "invoicing/issuing/ValoresGrade.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "platform/ui/StringGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QString TituloProduto = QStringLiteral("Informação do Produto");
const QString TituloCst = QStringLiteral("CST Icms");

using contas::meioAcima2;
using contas::num;

QString decimal(const QLineEdit *e)
{
    return TFuncGerais::So_Numerosv(e->text());
}

// How many decimals an edit accepts. In setupItens any value but Nenhum also aligns the edit to
// the right; vinculaItens picks the key handler from it.
enum Filtro
{
    Nenhum,
    Dec2,
    Dec5
};
} // namespace

// Creates the item edits from one table and lays them out in a grid of ten columns, with each
// label in the row above its edit. It has to run before the other item methods, which use the
// pointers it fills.
void TBaseNFe::setupItens(QBoxLayout *raiz)
{
    auto *caixa = new QGroupBox(QStringLiteral("Item da Nota"), this);
    caixa->setObjectName(QStringLiteral("grp_Item"));
    auto *g = new QGridLayout(caixa);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    struct Campo
    {
        // A reference to the class member, so creating the edit in the loop below sets that
        // member.
        QLineEdit *&edit;
        const char *nome;
        const char *rotulo; // nullptr: a description beside the edit before it
        int tamanho;
        Filtro filtro;
        int largura; // columns of the layout it spans
    };
    // The order of the entries fixes both the place on screen and the tab order, since Qt follows
    // the order of creation by default.
    const Campo campos[] = {
        {edt_IdProd, "edt_IdProd", "Id do Produto", 8, Nenhum, 2},
        {edt_DescProd, "edt_DescProd", nullptr, 0, Nenhum, 2},
        {edt_Origem, "edt_Origem", "Origem", 1, Nenhum, 1},
        {edt_DescOrigem, "edt_DescOrigem", nullptr, 0, Nenhum, 2},
        {edt_Cst, "edt_Cst", "CST", 3, Nenhum, 1},
        {edt_DescCst, "edt_DescCst", nullptr, 0, Nenhum, 2},
        {edt_Cfop, "edt_Cfop", "CFOP", 4, Nenhum, 1},
        {edt_DescCfop, "edt_DescCfop", nullptr, 0, Nenhum, 3},
        {edt_Ncm, "edt_Ncm", "NCM", 8, Nenhum, 1},
        {edt_DescNCM, "edt_DescNCM", nullptr, 0, Nenhum, 3},
        {edt_Cest, "edt_Cest", "Cest", 7, Nenhum, 1},
        {edt_QtdEmb, "edt_QtdEmb", "Qtd.p/Embalagem", 8, Dec2, 1},
        {edt_Qtde, "edt_Qtde", "Qtde.", 10, Dec5, 1},
        {edt_QtdUnid, "edt_QtdUnid", "Unidades", 12, Nenhum, 1},
        {edt_CustUnit, "edt_CustUnit", "Cust.Unit.", 12, Dec5, 1},
        {edt_TotItem, "edt_TotItem", "Total", 12, Nenhum, 1},
        {edt_VlFrete, "edt_VlFrete", "Frete", 10, Dec2, 1},
        {edt_VlSeguro, "edt_VlSeguro", "Vl.Seguro", 10, Dec2, 1},
        {edt_VlDesconto, "edt_VlDesconto", "Vl.Desconto", 10, Dec2, 1},
        {edt_VlOutros, "edt_VlOutros", "Outros Enc.", 10, Dec2, 1},
        {edt_Bicms, "edt_Bicms", "Vl.Base Icms", 10, Dec2, 1},
        {edt_PerIcms, "edt_PerIcms", "% ICMS", 10, Dec2, 1},
        {edt_RedBc, "edt_RedBc", "% Red.BC", 10, Dec2, 1},
        {edt_VlIcms, "edt_VlIcms", "Valor Icms", 10, Nenhum, 1},
        {edt_VlDeson, "edt_VlDeson", "Vl. Deson.", 10, Dec2, 1},
        {edt_FecpIcms, "edt_FecpIcms", "% Fecp", 10, Dec2, 1},
        {edt_ValFecpIcms, "edt_ValFecpIcms", "Valor Fecp", 10, Nenhum, 1},
        {edt_ModBc, "edt_ModBc", "Mod.Bc.ICMS", 1, Nenhum, 1},
        {edt_pDif, "edt_pDif", "% Difer.", 10, Dec2, 1},
        {edt_ModBcSt, "edt_ModBcSt", "Mod.Bc.St", 1, Nenhum, 1},
        {edt_DescBcSt, "edt_DescBcSt", nullptr, 0, Nenhum, 2},
        {edt_VlBcSt, "edt_VlBcSt", "Base ST", 10, Dec2, 1},
        {edt_PerSt, "edt_PerSt", "% Icms St", 10, Dec2, 1},
        {edt_RedSt, "edt_RedSt", "% Red.St", 10, Dec2, 1},
        {edt_Mva, "edt_Mva", "% MVA", 10, Dec2, 1},
        {edt_VlSt, "edt_VlSt", "Valor St", 10, Dec2, 1},
        {edt_PerFecpSt, "edt_PerFecpSt", "% Fecp St", 10, Dec2, 1},
        {edt_ValFecpSt, "edt_ValFecpSt", "Val.Fecp ST", 10, Dec2, 1},
        {edt_CstIPI, "edt_CstIPI", "CST Ipi", 2, Nenhum, 1},
        {edt_DescIPI, "edt_DescIPI", nullptr, 0, Nenhum, 2},
        {edt_BaseIPI, "edt_BaseIPI", "Base Cálc.IPI", 10, Dec2, 1},
        {edt_pIPI, "edt_pIPI", "% IPI", 10, Dec2, 1},
        {edt_VlIPI, "edt_VlIPI", "Valor IPI", 10, Nenhum, 1},
    };
    constexpr int Colunas = 10;
    int linha = 0, coluna = 0;
    for (const Campo &c : campos)
    {
        // Starts a new pair of rows when the next edit would not fit. The first six entries take
        // 2+2+1+2+1+2 = 10 columns, so edt_Cfop opens the second pair at row 2.
        if (coluna + c.largura > Colunas)
        {
            linha += 2;
            coluna = 0;
        }
        c.edit = new QLineEdit(caixa);
        c.edit->setObjectName(QLatin1String(c.nome));
        // Every edit starts closed; Habilita opens those the kind of note allows.
        c.edit->setEnabled(false);
        if (c.tamanho > 0)
            TFormBase::setMaxLength(c.edit, c.tamanho);
        if (c.rotulo)
        {
            QLabel *r = janelas::rotulo(QString::fromUtf8(c.rotulo), caixa);
            // These two labels are kept because code elsewhere in the class needs them; lbl_pDif
            // is hidden together with its edit below.
            if (c.edit == edt_PerIcms)
                lbl37 = r;
            else if (c.edit == edt_pDif)
                lbl_pDif = r;
            g->addWidget(r, linha, coluna, 1, c.largura);
        }
        else
            c.edit->setFocusPolicy(Qt::NoFocus);
        if (c.filtro != Nenhum)
            c.edit->setAlignment(Qt::AlignRight);
        if (c.edit == edt_IdProd)
        {
            // The look-up button beside the product id.
            auto *par = new QHBoxLayout;
            par->setSpacing(2);
            par->addWidget(c.edit, 1);
            btn_ConsProd = new QPushButton(QStringLiteral("..."), caixa);
            par->addWidget(btn_ConsProd);
            g->addLayout(par, linha + 1, coluna, 1, c.largura);
        }
        else
            g->addWidget(c.edit, linha + 1, coluna, 1, c.largura);
        coluna += c.largura;
    }
    for (int i = 0; i < Colunas; ++i)
        g->setColumnStretch(i, 1);
    // Hidden until the CST is "51".
    edt_pDif->hide();
    lbl_pDif->hide();

    // The combo needs three columns and follows the same wrapping rule. The last table row ends
    // after the three IPI edits, at column 3, so it fits beside them.
    if (coluna + 3 > Colunas)
    {
        linha += 2;
        coluna = 0;
    }
    g->addWidget(janelas::rotulo(QStringLiteral("CST Pis/Cofins"), caixa), linha, coluna, 1, 3);
    cb_CstPisCof = new QComboBox(caixa);
    cb_CstPisCof->setObjectName(QStringLiteral("cb_CstPisCof"));
    // GravaItem reads the code from the first two characters of each text, and Habilita selects an
    // entry by its index, so both the prefixes and the order must be kept.
    cb_CstPisCof->addItems({QStringLiteral("01-Base Calc=Vl.Alíq.Normal (Cumul./Não Cumul.)"),
                            QStringLiteral("02-Base Calc=Valor Operação (Alíq.Diferenciada)"),
                            QStringLiteral("03-Base Calc=Qtd.Vendida x Alíq.p/Unid.de Produto"),
                            QStringLiteral("04-Tributação Monofásica (Alíq.Zero)"), QStringLiteral("06-Alíquota Zero"),
                            QStringLiteral("07-Isenta de Contribuição"),
                            QStringLiteral("08-Sem Incidência de Contribuição"),
                            QStringLiteral("09-Suspensão da Contribuição"),
                            QStringLiteral("49-Outras Operações de Saída"), QStringLiteral("99-Outras Operações")});
    cb_CstPisCof->setEnabled(false);
    g->addWidget(cb_CstPisCof, linha + 1, coluna, 1, 3);

    // Never shown and not in the layout: it only carries the net value of the item, which
    // GravaItem uses as the base of PIS and COFINS.
    edt_VlItemLiq = new QLineEdit(caixa);
    edt_VlItemLiq->setObjectName(QStringLiteral("edt_VlItemLiq"));
    TFormBase::setMaxLength(edt_VlItemLiq, 12);
    edt_VlItemLiq->hide();

    btn_ConsProd->setObjectName(QStringLiteral("btn_ConsProd"));
    btn_ConsProd->setToolTip(QStringLiteral("Consulta Cadastro de Produtos"));
    btn_ConsProd->setFocusPolicy(Qt::NoFocus);
    btn_ConsProd->setFixedWidth(btn_ConsProd->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    connect(btn_ConsProd, &QPushButton::clicked, this, &TBaseNFe::btn_ConsProdClick);
    raiz->addWidget(caixa);
}

// Needs setupItens to have run, because the pointers are copied into the table here and would
// otherwise not yet point to the edits.
void TBaseNFe::vinculaItens()
{
    // The same edits that the table in setupItens marks Dec2 or Dec5. A new decimal edit needs an
    // entry in both places.
    const std::pair<QLineEdit *, Filtro> filtros[] = {
        {edt_QtdEmb, Dec2},   {edt_Qtde, Dec5},       {edt_CustUnit, Dec5},  {edt_VlFrete, Dec2},
        {edt_VlSeguro, Dec2}, {edt_VlDesconto, Dec2}, {edt_VlOutros, Dec2},  {edt_Bicms, Dec2},
        {edt_PerIcms, Dec2},  {edt_RedBc, Dec2},      {edt_VlDeson, Dec2},   {edt_FecpIcms, Dec2},
        {edt_pDif, Dec2},     {edt_VlBcSt, Dec2},     {edt_PerSt, Dec2},     {edt_RedSt, Dec2},
        {edt_Mva, Dec2},      {edt_VlSt, Dec2},       {edt_PerFecpSt, Dec2}, {edt_ValFecpSt, Dec2},
        {edt_BaseIPI, Dec2},  {edt_pIPI, Dec2},
    };
    for (const auto &[e, f] : filtros)
        OnKeyPress(e, f == Dec2 ? &TBaseNFe::SoNumerosDecimais : &TBaseNFe::SoNumerosDecimais5);
    OnKeyPress(edt_Cfop, &TBaseNFe::edt_CfopKeyPress);
    OnKeyPress(edt_Cst, &TBaseNFe::edt_CstKeyPress);
    OnKeyPress(edt_Origem, &TBaseNFe::edt_OrigemKeyPress);
    OnKeyPress(edt_Ncm, &TBaseNFe::edt_NcmKeyPress);
    OnKeyPress(edt_Cest, &TBaseNFe::edt_CestKeyPress);
    OnKeyPress(edt_ModBcSt, &TBaseNFe::edt_ModBcStKeyPress);
    // The IPI code shares the handler of edt_ModBcSt, so a change to that handler affects both
    // edits.
    OnKeyPress(edt_CstIPI, &TBaseNFe::edt_ModBcStKeyPress);
}

// Accepts digits and one comma, with at most the given number of decimals. A refused key is
// replaced by a null character; a minus sign is refused too, so typing cannot give a negative
// value.
void TBaseNFe::filtroDecimal(QObject *Sender, QChar &Key, int decimais)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    // Backspace and Enter pass untouched, whatever the text holds.
    if (Key == QChar(8) || Key == QChar(13) || !e)
        return;
    // A typed point becomes a comma before the test below, so it obeys the rule of a single
    // separator as well.
    if (Key == u'.')
        Key = u',';
    const QString texto = e->text();
    const qsizetype virgula = texto.indexOf(u',');
    if (Key == u',')
    {
        if (virgula >= 0)
            Key = QChar();
        return;
    }
    if (Key < u'0' || Key > u'9')
    {
        Key = QChar();
        return;
    }
    // Counts the characters after the comma: "12,34" has 5 - 2 - 1 = 2, so with two decimals a
    // further digit is refused. The cursor position plays no part.
    if (virgula >= 0 && texto.size() - virgula - 1 >= decimais)
        Key = QChar();
}

void TBaseNFe::SoNumerosDecimais(QObject *Sender, QChar &Key)
{
    // Enter first runs the step tied to this edit; the filter then lets the key through unchanged.
    if (Key == QChar(13))
        passoDecimal(Sender);
    filtroDecimal(Sender, Key, 2);
}

void TBaseNFe::SoNumerosDecimais3(QObject *Sender, QChar &Key)
{
    // Unlike its two siblings, this filter starts no calculation on Enter.
    filtroDecimal(Sender, Key, 3);
}

void TBaseNFe::SoNumerosDecimais5(QObject *Sender, QChar &Key)
{
    // Only the quantity and the unit cost start this step on Enter; any other edit using this
    // filter is just filtered.
    if (Key == QChar(13) && (Sender == edt_Qtde || Sender == edt_CustUnit))
        passoQuantidade(Sender);
    filtroDecimal(Sender, Key, 5);
}

void TBaseNFe::keydown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
{
    // The base class handles the key first; the right arrow is cleared only afterwards, so its own
    // treatment is kept.
    TFormBase::keydown(Sender, Key, Shift);
    if (Key == Qt::Key_Right)
        Key = 0;
}

// Clears exactly the six values that GravaGrade adds up for its ST check, so the next attempt
// passes that check. The modality goes to "4" and not to zero.
void TBaseNFe::ZeraSt()
{
    edt_ModBcSt->setText(QStringLiteral("4"));
    for (QLineEdit *e : {edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_VlSt, edt_PerFecpSt})
        e->setText(QStringLiteral("0"));
}

// Covers the base and the value tested by GravaGrade for CST 40, 41 and 60, so the same refusal
// does not come back on the next attempt.
void TBaseNFe::ZeraIcms()
{
    for (QLineEdit *e : {edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_FecpIcms, edt_ValFecpIcms})
        e->setText(QStringLiteral("0"));
}

// Returns whether the CFOP was found, and shows its description as a side effect. A failed read
// and an unknown code give the same message and the same result.
bool TBaseNFe::Verifica_Cfop(const QString &lCfop)
{
    std::optional<QString> descricao;
    const bool achou =
        leu([&] { descricao = emissao::leDescricaoCfop(meios().banco, m_faces.leituras, lCfop); }) && descricao;
    if (achou)
        edt_DescCfop->setText(*descricao);
    else
        Mensagem(QStringLiteral("CFOP Não Cadastrado"), QStringLiteral("Acesso a Tabela CFOP"));
    const QString cst = edt_Cst->text().trimmed();
    // Drops the first digit, so "5405" and "6405" are both compared as "405".
    const QString operacao = lCfop.mid(1, 3);
    // Only a warning: the result stays true, and the operator may go on with this combination.
    if ((cst == u"40" || cst == u"41" || cst == u"20" || cst == u"00" || cst == u"51") &&
        (operacao == u"405" || operacao == u"403"))
        Mensagem(QStringLiteral("CUIDADO: CFOP incompatível com CST gera Rejeição pela Sefaz"),
                 QStringLiteral("Validação Cst / CFOP"));
    return achou;
}

// Checks the item in the edits and writes it to the grid, as an update of its product's row or as
// a new row. The first failed check ends the call with nothing written; the edits stay filled so
// they can be corrected.
void TBaseNFe::GravaGrade(StringGrid &Grid_Item)
{
    const auto recusa = [this](const QString &msg, const QString &titulo, QLineEdit *foco)
    {
        Mensagem(msg, titulo);
        if (foco)
            foco->setFocus();
    };
    // Tests the number formed by the digits, so an empty NCM and one of zeros only are both
    // refused.
    if (TFuncGerais::So_NumerosT(edt_Ncm->text()).toLongLong() == 0)
        return recusa(QStringLiteral("Informe uma NCM Válida, por Gentileza"), QStringLiteral("NCM"), edt_Ncm);
    if (TFuncGerais::So_NumerosT(edt_IdProd->text()).toLongLong() == 0)
        return recusa(QStringLiteral("Informe o Id do Produto"), QStringLiteral("Id Produto"), edt_IdProd);
    // Verifica_Cfop also fills the description and gives its own message, so an unknown CFOP
    // produces two messages.
    if (!Verifica_Cfop(edt_Cfop->text().trimmed()))
        return recusa(QStringLiteral("Informe o CFOP do Produto"), TituloProduto, edt_Cfop);

    const QString cst = edt_Cst->text().trimmed();
    static const QStringList comSt = {QStringLiteral("10"), QStringLiteral("30"),  QStringLiteral("70"),
                                      QStringLiteral("90"), QStringLiteral("500"), QStringLiteral("900")};
    // Adds amounts and percentages together only to learn whether any of them is filled in; the
    // sum itself has no meaning.
    const Money somaSt =
        num(edt_VlBcSt) + num(edt_PerSt) + num(edt_RedSt) + num(edt_Mva) + num(edt_PerFecpSt) + num(edt_VlSt);
    if (!comSt.contains(cst) && !somaSt.isZero())
    {
        Mensagem(QStringLiteral("Somente Cst 10,30,70, 90 ou CsoSn 500 900 possume valores nos Campos ST"), TituloCst);
        // The values are cleared but the item is not written: the operator sees the change and has
        // to confirm the item again.
        ZeraSt();
        return;
    }
    if ((cst == u"40" || cst == u"41" || cst == u"60") && (num(edt_Bicms) > Money() || num(edt_VlIcms) > Money()))
    {
        Mensagem(QStringLiteral("Cst 40 41 60 não Possuem Valores de ICMS"), TituloCst);
        ZeraIcms();
        return;
    }
    // CST 00 without a base or rate only brings up two warnings; the item still goes on to the
    // checks below.
    if (cst == u"00" && (num(edt_Bicms).isZero() || num(edt_PerIcms).isZero()))
    {
        Mensagem(QStringLiteral("CUIDADO: Você informou Cst 00 mas Sem Valores de ICMS"), QStringLiteral("CST 00"));
        Mensagem(QStringLiteral("CUIDADO: Tenha Certeza dos Valores Informados"), QStringLiteral("CST 00"));
    }
    if (edt_IdProd->text() == u" " || edt_DescProd->text() == u" ")
        return recusa(QStringLiteral("Informe o Produto"), TituloProduto, edt_IdProd);
    // Only a note of type "I" may hold an item whose total is zero.
    if (num(edt_TotItem).isZero() && estado.tipo_nf != u"I")
        return recusa(QStringLiteral("Informe o Valor Total do Item"), TituloProduto, edt_CustUnit);
    if (num(edt_QtdUnid).isZero())
        return recusa(QStringLiteral("Informe a Quantidade do Item"), TituloProduto, edt_Qtde);
    if (edt_Origem->text() == u" ")
        return edt_Origem->setFocus();
    if (edt_Cst->text() == u" ")
        return edt_Cst->setFocus();

    const QString id = edt_IdProd->text();
    // Row 0 is left out of the search, and items are compared by the product id in column 0.
    // Answering "no" to the update keeps searching, and the item can then still enter as a further
    // row with the same id.
    for (int r = 1; r < Grid_Item.RowCount(); ++r)
    {
        if (Grid_Item.Cells(0, r) != id)
            continue;
        Mensagem(QStringLiteral("Produto já Se Encontra na Grade"), QStringLiteral("Inclusão de Item"));
        if (Confirma(QStringLiteral("Atualiza o Registro ?")))
        {
            GravaItem(r, Grid_Item);
            LimpaCampos();
            edt_IdProd->setFocus();
            return;
        }
    }

    const int linha = TFuncGerais::BuscaGridLivre(Grid_Item);
    const QString cstIpi = edt_CstIPI->text().trimmed();
    // IPI values are kept only for codes 50 and 99. They are zeroed before the question, so they
    // stay at zero even if the operator declines.
    if (cstIpi != u"50" && cstIpi != u"99")
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
    if (!Confirma(QStringLiteral("Podemos Incluir ?")))
        return;
    GravaItem(linha, Grid_Item);
    LimpaCampos();
    // Habilita leaves the edits closed for type "D", so there the focus is not sent to the product
    // id.
    if (estado.tipo_nf != u"D")
        edt_IdProd->setFocus();
}

// Writes the edits and the product's x... fields into row lInd. The column numbers are shared with
// whoever reads the grid and must not move. Columns not set here (29, 49, 50, 52, 59 to 61 and 63
// to 66) keep what they held, which matters when a row is updated. The checks belong to
// GravaGrade; the result is true in every case.
bool TBaseNFe::GravaItem(int lInd, StringGrid &Grid_Item)
{
    const auto cel = [&](int col, const QString &v) { Grid_Item.setCells(col, lInd, v); };

    // PIS and COFINS: only the codes before "04" carry the data module's rates.
    const QString cstPis = cb_CstPisCof->currentText().left(2);
    Money basePis, taxaPis, valorPis, taxaCofins, valorCofins;
    // Both sides are two-digit texts, so comparing them as text follows their numeric order: "01"
    // to "03" enter, "04" to "99" do not. For those the base, rates and values stay zero.
    if (cstPis < u"04")
    {
        // With a net value of 10,00 and a rate of 1,65 the tax is 0,165, which becomes 0,17.
        basePis = num(edt_VlItemLiq);
        taxaPis = configuracao().pisReal;
        taxaCofins = configuracao().cofReal;
        // half up to two decimals, as the return's recalculation and the authority's own check
        valorPis = meioAcima2(basePis * taxaPis / Money(100));
        valorCofins = meioAcima2(basePis * taxaCofins / Money(100));
    }

    const Money baseSt = meioAcima2(num(edt_VlBcSt));
    const Money taxaFecpSt = num(edt_PerFecpSt);
    Money fecpSt;
    // The FECP of ST is the base times its rate, less the FECP already counted in edt_ValFecpIcms,
    // and never below zero. A base of 200,00 at 2% gives 4,00: less 1,50 it is 2,50, while less
    // 5,00 it becomes 0. Column 27 takes this result, not the text of edt_ValFecpSt.
    if (!baseSt.isZero() && !taxaFecpSt.isZero())
    {
        fecpSt = meioAcima2(baseSt * taxaFecpSt / Money(100)) - num(edt_ValFecpIcms);
        if (fecpSt < Money())
            fecpSt = Money();
    }

    const QString cst = edt_Cst->text();
    cel(0, edt_IdProd->text());
    cel(1, edt_DescProd->text());
    cel(2, edt_QtdEmb->text());
    cel(3, edt_Qtde->text());
    cel(4, edt_QtdUnid->text());
    cel(5, decimal(edt_TotItem));
    cel(6, edt_Origem->text());
    cel(7, cst);
    cel(8, edt_Cfop->text());
    cel(9, decimal(edt_VlFrete));
    cel(10, decimal(edt_VlSeguro));
    cel(11, decimal(edt_VlDesconto));
    cel(12, decimal(edt_VlOutros));
    cel(13, decimal(edt_Bicms));
    cel(14, decimal(edt_PerIcms));
    cel(15, decimal(edt_RedBc));
    // These two codes take the ICMS value from the item total and the rate, since Desabilita1
    // closes the edits for base and value: 250,00 at 2,5% gives 6,25. Other codes use the value in
    // edt_VlIcms.
    if (cst.trimmed() == u"101" || cst.trimmed() == u"201")
        cel(16, grade::texto(TFuncGerais::Arredonda(num(edt_TotItem) * num(edt_PerIcms) / Money(100), 2)));
    else
        cel(16, decimal(edt_VlIcms));
    cel(17, decimal(edt_VlDeson));
    cel(18, decimal(edt_FecpIcms));
    cel(19, decimal(edt_ValFecpIcms));
    cel(20, decimal(edt_ModBcSt));
    cel(21, decimal(edt_VlBcSt));
    cel(22, decimal(edt_PerSt));
    cel(23, decimal(edt_RedSt));
    cel(24, decimal(edt_Mva));
    cel(25, decimal(edt_VlSt));
    cel(26, decimal(edt_PerFecpSt));
    cel(27, grade::texto(fecpSt));
    cel(28, TFuncGerais::So_NumerosT(edt_Ncm->text()));
    // From here several values are stored a second time: CST in 7 and 30, CFOP in 8 and 31, the
    // base reduction in 15 and 34, FECP in 18 and 35, the ICMS rate in 14 and 36. Code that
    // changes one cell of a pair must change the other. The NCM differs: digits only in 28, as
    // typed in 32.
    cel(30, cst);
    cel(31, edt_Cfop->text());
    cel(32, edt_Ncm->text());
    cel(33, edt_Cest->text());
    cel(34, decimal(edt_RedBc));
    cel(35, decimal(edt_FecpIcms));
    cel(36, decimal(edt_PerIcms));
    // The cell holds a text, not a value: any non-zero number in wcred_icms counts as a credit.
    cel(37, TFuncGerais::So_NumerosT(wcred_icms).toLongLong() != 0 ? QStringLiteral("Crédito ICMS")
                                                                   : QStringLiteral("Sem Crédito"));
    cel(38, edt_Cest->text());
    cel(39, cstPis);
    // A note of type "E" takes its unit price from pVendaLoja instead of the cost typed in the
    // edit.
    cel(40, estado.tipo_nf == u"E" ? TFuncGerais::So_Numerosv(pVendaLoja) : decimal(edt_CustUnit));
    cel(41, cstPis);
    cel(42, decimal(edt_VlItemLiq));
    cel(43, grade::texto(taxaPis));
    cel(44, grade::texto(valorPis));
    cel(45, cstPis);
    cel(46, decimal(edt_VlItemLiq));
    cel(47, grade::texto(taxaCofins));
    cel(48, grade::texto(valorCofins));
    // The x... fields do not come from the edits, so they must already belong to the product shown
    // when the row is written.
    cel(51, xcustunit);
    cel(53, edt_CstIPI->text());
    cel(54, edt_BaseIPI->text());
    cel(55, edt_pIPI->text());
    cel(56, edt_VlIPI->text());
    cel(57, xean);
    cel(58, xbenef_fiscal);
    cel(62, decimal(edt_pDif));
    // Stored by position in columns 67 to 81, so a new entry belongs at the end; one put in the
    // middle would shift all that follow.
    const QString campos[] = {xpst_fecp,      xpredbc_st, xvl_st_compra, xcst_ibs_cbs,   xclass_ibs_cbs,
                              xpcbs,          xpred_cbs,  xpefet_cbs,    xpibs_mun,      xpred_ibs_mun,
                              xpefet_ibs_mun, xpibs_suf,  xpred_ibs_suf, xpefet_ibs_suf, xpis};
    int col = 67;
    for (const QString &v : campos)
        cel(col++, v);
    return true;
}

// Empties the edits after an item is written. The PIS/COFINS combo is not touched, so the next
// item starts with the code chosen last.
void TBaseNFe::LimpaCampos()
{
    for (QLineEdit *e : {edt_IdProd,   edt_DescProd,    edt_QtdEmb,    edt_Qtde,      edt_QtdUnid,  edt_TotItem,
                         edt_Origem,   edt_Cst,         edt_Cfop,      edt_VlFrete,   edt_VlSeguro, edt_VlDesconto,
                         edt_VlOutros, edt_Bicms,       edt_PerIcms,   edt_RedBc,     edt_VlIcms,   edt_VlDeson,
                         edt_FecpIcms, edt_ValFecpIcms, edt_ModBcSt,   edt_VlBcSt,    edt_PerSt,    edt_RedSt,
                         edt_Mva,      edt_VlSt,        edt_PerFecpSt, edt_ValFecpSt, edt_Ncm,      edt_Cest,
                         edt_CustUnit, edt_VlItemLiq,   edt_CstIPI,    edt_BaseIPI,   edt_pIPI,     edt_VlIPI})
        e->clear();
}

// Opens the edits in layers: first the general set, then the limits of the store's regime, then
// those of note type "p". The order matters, because the later steps close what the first one
// opened.
void TBaseNFe::Habilita()
{
    // For type "D" nothing is opened, so the edits stay closed as setupItens created them.
    if (estado.tipo_nf == u"D")
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{
             edt_IdProd, edt_Origem, edt_Cst,       edt_Cfop,     edt_QtdEmb,   edt_Qtde,    edt_CustUnit, edt_Ncm,
             edt_Cest,   edt_Bicms,  edt_PerIcms,   edt_RedBc,    edt_FecpIcms, edt_ModBcSt, edt_VlBcSt,   edt_PerSt,
             edt_Mva,    edt_RedSt,  edt_PerFecpSt, cb_CstPisCof, edt_CstIPI,   edt_BaseIPI, edt_pIPI})
        w->setEnabled(true);
    if (Public_Regime_Loja == u"1")
    {
        edt_RedSt->setEnabled(false);
        edt_RedBc->setEnabled(false);
        cb_CstPisCof->setEnabled(false);
        // Index 8 is the entry "49-Outras Operações de Saída". Being above "03", it makes
        // GravaItem write PIS and COFINS as zero, and the operator cannot change it because the
        // combo is closed.
        cb_CstPisCof->setCurrentIndex(8);
    }
    // The comparison is case-sensitive, so only a lower-case "p" enters. The product id, the
    // quantities, the unit cost, NCM and CEST stay open.
    if (estado.tipo_nf == u"p")
    {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 edt_Origem,    edt_Cst,        edt_Cfop,     edt_Bicms,   edt_PerIcms, edt_RedBc,
                 edt_FecpIcms,  edt_ModBcSt,    edt_VlBcSt,   edt_PerSt,   edt_Mva,     edt_RedSt,
                 edt_PerFecpSt, cb_CstPisCof,   edt_CstIPI,   edt_BaseIPI, edt_pIPI,    edt_VlFrete,
                 edt_VlSeguro,  edt_VlDesconto, edt_VlOutros, edt_VlIPI})
            w->setEnabled(false);
        // Code "53" goes with zero IPI values, in line with GravaGrade, which keeps them only for
        // 50 and 99.
        edt_CstIPI->setText(QStringLiteral("53"));
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
    }
}

// The ICMS, ST and IPI edits a CSOSN "101" item does not use.
void TBaseNFe::habilitaGrupoIcms(bool sim)
{
    // edt_PerIcms is left out on purpose of use: GravaItem needs the rate to work out the value
    // for code "101".
    for (QLineEdit *e : {edt_Bicms, edt_RedBc, edt_VlIcms, edt_Mva, edt_VlSt, edt_ModBcSt, edt_VlBcSt, edt_PerSt,
                         edt_RedSt, edt_CstIPI, edt_ModBc, edt_pDif, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setEnabled(sim);
}

void TBaseNFe::Habilita1()
{
    // Opens the whole group whatever the regime or the type of note, including edits that Habilita
    // had closed, so the last of these calls decides.
    habilitaGrupoIcms(true);
}

void TBaseNFe::Desabilita1()
{
    habilitaGrupoIcms(false);
}

void TBaseNFe::btn_ConsProdClick()
{
    const ProdutoConsultado p = consultaProduto(this, meios());
    // An id of zero or less means no product was chosen, and the edits keep what they had.
    // Otherwise only the id and the description are filled in here, not the tax data.
    if (p.id <= 0)
        return;
    edt_IdProd->setText(QString::number(p.id));
    edt_DescProd->setText(p.descricao);
}
