/*
 * Gathers the period, store and inventory choices of the window and hands them to m_geracao, which
 * does the actual generation. The fields reach it through sincroniza, so each action here that
 * uses m_geracao's data calls that first. When a value is refused, recusado brings the focus back
 * to the field concerned, leaving to the base those it does not know.
 */
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using sped::execucao::GeracaoSpedFiscal;

TfrmGeraSpedFiscal::TfrmGeraSpedFiscal(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmGeraSpedBase(QStringLiteral(" Gera Sped Fiscal - ICMS IPI"), parent, m)
{
    setObjectName(QStringLiteral("frmGeraSpedFiscal"));
    cbAno->addItems(GeracaoSpedFiscal::Anos);
    cbAno->setCurrentIndex(-1);
    cb_GeraInv = new QComboBox(this);
    cb_GeraInv->addItems(GeracaoSpedFiscal::OpcoesInventario);
    cb_GeraInv->setCurrentIndex(0);
    cb_MotInv = new QComboBox(this);
    cb_MotInv->addItems(GeracaoSpedFiscal::MotivosInventario);
    cb_MotInv->setCurrentIndex(0);
    // Motive and date start disabled to match index 0. The change signal is connected further
    // down, so this first state has to be set by hand.
    cb_MotInv->setEnabled(false);
    edt_DatInv = new QLineEdit(this);
    setMaxLength(edt_DatInv, 6);
    setNumbersOnly(edt_DatInv);
    edt_DatInv->setEnabled(false);
    using janelas::rotulo;
    m_grade->addWidget(rotulo(QStringLiteral("Inventário"), this), m_linhaLivre, 0);
    m_grade->addWidget(cb_GeraInv, m_linhaLivre, 1);
    m_grade->addWidget(rotulo(QStringLiteral("Motivo"), this), m_linhaLivre, 2);
    // The row counter moves on only after the last widget of the row is placed.
    m_grade->addWidget(cb_MotInv, m_linhaLivre++, 3);
    m_grade->addWidget(rotulo(QStringLiteral("Data Estoque"), this), m_linhaLivre, 0);
    m_grade->addWidget(edt_DatInv, m_linhaLivre++, 1);
    connect(cb_GeraInv, &QComboBox::currentIndexChanged, this, [this] { cb_GeraInvChange(); });
    fechaGrade();
    OnKeyPress(edt_DatInv, &TfrmGeraSpedFiscal::edt_DatInvKeyPress);
    ligaGeracao();
}

TfrmGeraSpedFiscal::~TfrmGeraSpedFiscal() = default;

void TfrmGeraSpedFiscal::cb_GeraInvChange()
{
    const bool inventario = cb_GeraInv->currentIndex() >= 1;
    cb_MotInv->setEnabled(inventario);
    edt_DatInv->setEnabled(inventario);
}

void TfrmGeraSpedFiscal::edt_DatInvKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    edt_DatInv->setText(TFuncGerais::Verifica_FormataData(edt_DatInv->text()));
    Btc3->setFocus();
}

void TfrmGeraSpedFiscal::btnTxtClick()
{
    close();
}

void TfrmGeraSpedFiscal::sincroniza()
{
    TfrmGeraSpedBase::sincroniza();
    // The inventory is replaced whole, and its two detail fields are copied even while they are
    // disabled.
    m_geracao.inventario = {cb_GeraInv->currentIndex(), cb_MotInv->currentText(), edt_DatInv->text()};
}

efd::TDOVaVersaoLeiauteSPEDFiscal TfrmGeraSpedFiscal::AnoToVersao()
{
    sincroniza();
    return m_geracao.AnoToVersao();
}

bool TfrmGeraSpedFiscal::varreNfce()
{
    sincroniza();
    m_geracao.loja.codIbge = edtCodIbge->text();
    cb_Loja->setEnabled(false);
    return m_geracao.varreNfce();
}

void TfrmGeraSpedFiscal::recusado(sped::execucao::Campo campo)
{
    if (campo == sped::execucao::Campo::DataEstoque)
        edt_DatInv->setFocus();
    else
        TfrmGeraSpedBase::recusado(campo);
}

void TfrmGeraSpedFiscal::Btc3Click()
{
    m_geracao.limpa();
    sincroniza();
    // The question is asked only once the general checks pass; the inventory check comes after the
    // user has confirmed.
    if (!m_geracao.confere() || !Confirma(QStringLiteral("Confirma Geração do Sped Fiscal ?")))
        return;
    if (!m_geracao.confereInventario())
        return;
    // Lives to the end of the method, so it still covers conclui as well as the run itself.
    Rodando rodando(*this);
    conclui(m_geracao.executa());
}
