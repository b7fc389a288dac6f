#include "invoicing/issuing/frm_InfObs.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/TextoSaida.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TfrmInfObs::TfrmInfObs(QWidget *parent, const janelas::MeiosJanela &m) : TDialogoEmissao(parent, m)
{
    setupUi();
    FormCreate();
}

TfrmInfObs::TfrmInfObs(const QString &observacao, QWidget *parent, const janelas::MeiosJanela &m) : TfrmInfObs(parent, m)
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
    if (tamanho > 300)
    {
        Mensagem(QStringLiteral("Máximo de 300 Caracteres. Temos ") + QString::number(tamanho), QString());
        return;
    }
    // the note carries the text converted: what it cannot carry is refused, what changes is shown first
    if (const std::optional<char32_t> c = textonfe::semLugar(pObservacao, opcoes))
    {
        Mensagem(QStringLiteral("A Observação tem %1, que a NF-e não leva. Retire-o ou troque-o por outro.")
                     .arg(saida::nomeCaractere(*c)),
                 QString());
        return;
    }
    const QString vai = textonfe::noXml(pObservacao, opcoes);
    if (vai != pObservacao.trimmed() && vai != pObservacao.simplified() &&
        !ui::askYesNo(QStringLiteral("A Observação vai para a SEFAZ assim:\n\n%1\n\nConfirma a Observação ?").arg(vai),
                      QStringLiteral("Confirmação"), this))
        return;
    done(QDialog::Accepted);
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
