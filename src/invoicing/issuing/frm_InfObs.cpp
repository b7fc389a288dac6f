#include "invoicing/issuing/frm_InfObs.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmInfObs::TfrmInfObs(QWidget *parent, const janelas::Meios &m) : TDialogoEmissao(parent, m)
{
    setupUi();
    FormCreate();
}

TfrmInfObs::TfrmInfObs(const QString &observacao, QWidget *parent, const janelas::Meios &m) : TfrmInfObs(parent, m)
{
    pObservacao = observacao;
}

TfrmInfObs::~TfrmInfObs() = default;

void TfrmInfObs::setupUi()
{
    setObjectName(QStringLiteral("frmInfObs"));
    setWindowTitle(QStringLiteral("Observação"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(janelas::rotulo(QStringLiteral("Digite a Observação, máximo 300 Caracteres"), this));
    MemoDesc = new QPlainTextEdit(this);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    MemoDesc->setMinimumSize(460, 140);
    // the note carries it as additional information; the caption and the check say 300
    TFormBase::setSavedColumn(MemoDesc, "nfe_lojas.obs", MaximoMemo);
    raiz->addWidget(MemoDesc, 1);
    botoesGravaAbandona(raiz, QStringLiteral("Guarda Observação"), BtcBtn_Grava, Btc1);
    connect(BtcBtn_Grava, &QPushButton::clicked, this, &TfrmInfObs::BtcBtn_GravaClick);
    connect(Btc1, &QPushButton::clicked, this, &TfrmInfObs::Btc1Click);
}

void TfrmInfObs::FormShow()
{
    MemoDesc->setPlainText(pObservacao);
}

void TfrmInfObs::BtcBtn_GravaClick()
{
    pObservacao = MemoDesc->toPlainText();
    const int tamanho = int(pObservacao.trimmed().size());
    if (tamanho <= 300)
        return done(QDialog::Accepted);
    Mensagem(QStringLiteral("Máximo de 300 Caracteres. Temos ") + QString::number(tamanho), QString());
}

void TfrmInfObs::Btc1Click()
{
    pObservacao.clear();
    Mensagem(QStringLiteral("Observação será Descartada"), QString());
    done(QDialog::Rejected);
}

void TfrmInfObs::FormClose()
{
}
