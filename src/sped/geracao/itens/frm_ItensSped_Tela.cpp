#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "receipt/dados/CamposNota.h"
#include "sped/geracao/itens/frm_ItensSped.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The window's controls and their layout: the header on its coloured panel, the item below it.
void TfrmItensSped::setupUi()
{
    setObjectName(QStringLiteral("frmItensSped"));
    setWindowTitle(QStringLiteral("Água/Luz/Aluguéis/Serviços etc"));
    resize(1120, 560);
    criaControles();
    montaTela();
}

void TfrmItensSped::criaControles()
{
    const auto campo = [this](int max, bool numeros = false)
    {
        auto *e = new QLineEdit(this);
        if (max > 0)
            setMaxLength(e, max);
        if (numeros)
            setNumbersOnly(e);
        return e;
    };
    const auto exibe = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setEnabled(false);
        return e;
    };

    cb_Loja = new QComboBox(this);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"),
                                 QStringLiteral("Consulta Fornecedores (F2)"), this);
    edt_CnpjFab = campo(14);
    edt_RazaoFab = exibe();
    edt_Nota = campo(9, true);
    edt_Serie = campo(3, true);
    edt_Modelo = exibe();
    cmb_Regime = new QComboBox(this);
    cmb_Regime->addItems(receipt::regimes());
    edt_ChaveNF = campo(44);
    edt_TipoNota = campo(1, true);
    edt_DescNota = exibe();
    edt_Emissao = campo(TamanhoData);
    edt_Recebimento = campo(TamanhoData);
    edt_Competencia = campo(TamanhoData);
    edt_BaseIcms = campo(12);
    edt_ValIcms = campo(12);
    edt_Encargos = campo(12);
    edt_TotalNota = campo(12);
    edt_BaseSt = campo(12);
    edt_ValorSt = campo(12);
    edt_Vencto = campo(10);
    for (QLineEdit *e : {edt_BaseSt, edt_ValorSt, edt_Vencto})
        e->hide();
    edt_Obs = campo(80);
    cmb_Pg = new QComboBox(this);
    cmb_Pg->addItems({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado")});
    ColorButton1 = new TColorButton(QStringLiteral("Prossegue com Nota de Entrada"), this);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();

    edt_Codigo = exibe();
    edt_ModeloSped = exibe();
    edt_Registro = exibe();
    cmb_Servico = new QComboBox(this);
    edt_Iss = campo(10);
    edt_IdProd = campo(8, true);
    Btn_ConsProd = janelas::botao(QStringLiteral("Btn_ConsProd"), QStringLiteral("Consulta"),
                                  QStringLiteral("Consulta Produtos (F2)"), this);
    edt_DescProd = exibe();
    edt_Origem = campo(1, true);
    edt_DescOrigem = exibe();
    lbl_Cst = new QLabel(QStringLiteral("  CST"), this);
    edt_Cst = campo(2, true);
    edt_DescCst = exibe();
    edt_Cfop = campo(4, true);
    edt_DescCfop = exibe();
    edt_Ncm = campo(8);
    edt_DescNCM = exibe();
    edt_Cest = campo(7);
    edt_Qtde = campo(10);
    edt_TotItem = campo(12);
    edt_VlUnit = exibe();
    edt_Outros = campo(12);
    edt_Bicms = campo(10);
    edt_PerIcms = campo(10);
    edt_RedBc = campo(10);
    edt_VlIcms = campo(10);
    cmb_CstPisCof = new QComboBox(this);
    cmb_CstPisCof->addItems(receipt::cstPisCofins());
    edt_perpis = campo(10);
    edt_ValorPis = campo(10);
    edt_percofins = campo(10);
    edt_valorcofins = campo(10);
    Cmb_CstIpi = new QComboBox(this);
    Cmb_CstIpi->addItems({QStringLiteral("50-Saída Tributada"), QStringLiteral("51-Saída Tributada c/Alíquota Zero"),
                          QStringLiteral("52-Saída Isenta "), QStringLiteral("53-Saída Não Tributada"),
                          QStringLiteral("54-Saída Imune"), QStringLiteral("55-Saída com Suspensão"),
                          QStringLiteral("99-Outras Saídas")});
    edt_IPI = campo(7);
    edt_vlIPI = campo(7);
    ColorButton2 = new TColorButton(QStringLiteral("Grava Nota de Entrada"), this);
}

void TfrmItensSped::montaTela()
{
    int c = 0;
    const auto par = [&](QGridLayout *g, int linha, const QString &titulo, QWidget *w, int span = 1)
    {
        if (!titulo.isEmpty())
            g->addWidget(janelas::rotulo(titulo, this), linha, c, 1, span);
        g->addWidget(w, linha + 1, c, 1, span);
        c += span;
    };

    // the header sits on a coloured panel
    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnlCabecalho"));
    painel->setAutoFillBackground(true);
    QPalette cor = painel->palette();
    cor.setColor(QPalette::Window, QColor(0xC8, 0xDC, 0xF0));
    painel->setPalette(cor);
    auto *cab = new QGridLayout(painel);
    par(cab, 0, QStringLiteral("Loja"), cb_Loja, 3);
    par(cab, 0, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab, 2);
    cab->addWidget(btnConsulta, 1, c++);
    par(cab, 0, QStringLiteral("Razão Social"), edt_RazaoFab, 4);
    par(cab, 0, QStringLiteral("Número Nota"), edt_Nota);
    par(cab, 0, QStringLiteral("Série"), edt_Serie);
    par(cab, 0, QStringLiteral("Modelo"), edt_Modelo);
    c = 0;
    par(cab, 2, QStringLiteral("CRT"), cmb_Regime, 3);
    par(cab, 2, QStringLiteral("Chave NFe"), edt_ChaveNF, 5);
    par(cab, 2, QStringLiteral("Tipo de Lançamento"), edt_TipoNota);
    par(cab, 2, QString(), edt_DescNota, 3);
    c = 0;
    par(cab, 4, QStringLiteral("Emissão"), edt_Emissao);
    par(cab, 4, QStringLiteral("Recebimento"), edt_Recebimento);
    par(cab, 4, QStringLiteral("Competência"), edt_Competencia);
    par(cab, 4, QStringLiteral("Base Icms"), edt_BaseIcms);
    par(cab, 4, QStringLiteral("Valor Icms"), edt_ValIcms);
    par(cab, 4, QStringLiteral("Encargos"), edt_Encargos);
    par(cab, 4, QStringLiteral("Total Nota"), edt_TotalNota);
    par(cab, 4, QStringLiteral("Pagto."), cmb_Pg, 2);
    c = 0;
    par(cab, 6, QStringLiteral("Observação"), edt_Obs, 8);
    cab->addWidget(lbl_Aguarde, 7, c++);
    cab->addWidget(ColorButton1, 7, c, 1, 3);

    auto *it = new QGridLayout;
    c = 0;
    par(it, 0, QStringLiteral("Código"), edt_Codigo);
    par(it, 0, QStringLiteral("Modelo"), edt_ModeloSped);
    par(it, 0, QStringLiteral("Registro Sped"), edt_Registro);
    par(it, 0, QStringLiteral("Serviço"), cmb_Servico, 5);
    par(it, 0, QStringLiteral("Valor Iss"), edt_Iss);
    c = 0;
    par(it, 2, QStringLiteral("Código Item"), edt_IdProd);
    it->addWidget(Btn_ConsProd, 3, c++);
    par(it, 2, QString(), edt_DescProd, 4);
    par(it, 2, QStringLiteral("Origem"), edt_Origem);
    par(it, 2, QString(), edt_DescOrigem, 3);
    c = 0;
    it->addWidget(lbl_Cst, 4, c);
    it->addWidget(edt_Cst, 5, c++);
    par(it, 4, QString(), edt_DescCst, 2);
    par(it, 4, QStringLiteral("CFOP"), edt_Cfop);
    par(it, 4, QString(), edt_DescCfop, 2);
    par(it, 4, QStringLiteral("NCM"), edt_Ncm);
    par(it, 4, QString(), edt_DescNCM, 3);
    c = 0;
    par(it, 6, QStringLiteral("Cest"), edt_Cest);
    par(it, 6, QStringLiteral("Qtde.Unidades"), edt_Qtde);
    par(it, 6, QStringLiteral("Valor Total Item"), edt_TotItem);
    par(it, 6, QStringLiteral("Valor Unitário"), edt_VlUnit);
    par(it, 6, QStringLiteral("Outros Valores"), edt_Outros);
    par(it, 6, QStringLiteral("Vl.Base Icms"), edt_Bicms);
    par(it, 6, QStringLiteral("% ICMS"), edt_PerIcms);
    par(it, 6, QStringLiteral("% Red.BC"), edt_RedBc);
    par(it, 6, QStringLiteral("Valor Icms"), edt_VlIcms);
    c = 0;
    par(it, 8, QStringLiteral("CST Pis/Cofins"), cmb_CstPisCof, 3);
    par(it, 8, QStringLiteral("% Pis"), edt_perpis);
    par(it, 8, QStringLiteral("Valor Pis"), edt_ValorPis);
    par(it, 8, QStringLiteral("% Cofins"), edt_percofins);
    par(it, 8, QStringLiteral("Valor Cofins"), edt_valorcofins);
    c = 0;
    par(it, 10, QStringLiteral("CST IPI"), Cmb_CstIpi, 3);
    par(it, 10, QStringLiteral("% IPI"), edt_IPI);
    par(it, 10, QStringLiteral("Valor IPI"), edt_vlIPI);
    it->addWidget(ColorButton2, 11, 7, 1, 3);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(painel);
    raiz->addLayout(it);
    raiz->addStretch();
}
