/*
 * Shows the text of one closing report in a read-only, fixed-width box without wrapping, so that
 * its columns stay aligned. The file name is kept at construction and the file is read each time
 * the window is shown.
 */
#include "pos/recepcao/Consulta_Z.h"

#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/RecepcaoPdv.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TConsulta_Z::TConsulta_Z(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("Consulta_Z"));
    setWindowTitle(QStringLiteral("Consulta Encerramento - Relatório Z"));
    resize(640, 600);
    lbl_PDV = new QLabel(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbl_PDV);
    raiz->addWidget(Memo1, 1);
    raiz->addWidget(Btc3, 0, Qt::AlignRight);
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

TConsulta_Z::TConsulta_Z(const QString &arquivo, const QString &pdv, QWidget *parent, const janelas::MeiosJanela &m)
    : TConsulta_Z(parent, m)
{
    m_arquivo = arquivo;
    lbl_PDV->setText(QStringLiteral("Encerramento PDV ") + pdv);
}

TConsulta_Z::~TConsulta_Z() = default;

void TConsulta_Z::FormShow()
{
    // Emptied before reading, so a failed read never leaves an earlier report under the error
    // message.
    Memo1->clear();
    // A missing file or a folder takes the same path as a failed read: no lines and one message.
    const auto linhas = QFileInfo(m_arquivo).isFile() ? recepcao::leLinhas(m_arquivo) : std::nullopt;
    if (!linhas)
    {
        recepcao::mensagem(QStringLiteral("Não foi Possível Ler o Arquivo"), QStringLiteral("Leitura de XML"));
        return;
    }
    // leLinhas has already removed the line ends, whichever kind the file used, so they are put
    // back as LF.
    Memo1->setPlainText(linhas->join(u'\n'));
}
