/*
 * Shows a list of findings and, on request, writes it to a text file. The constructor keeps its
 * own copies of the strings and of the suggested folder, so saving works from those and not from
 * the list widget. Saving leaves the dialog open whatever its result; Fechar closes it as
 * accepted.
 */
#include "sped/geracao/comum/frm_OcorrenciasSped.h"

#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace sped::geracao
{
TfrmOcorrenciasSped::TfrmOcorrenciasSped(const QStringList &ocorrencias, const QString &pasta, QWidget *parent)
    : QDialog(parent), m_ocorrencias(ocorrencias), m_pasta(pasta)
{
    setWindowTitle(QStringLiteral("Ocorrências da Geração do Sped"));
    setObjectName(QStringLiteral("frmOcorrenciasSped"));
    auto *v = new QVBoxLayout(this);
    auto *texto = new QLabel(QStringLiteral("O arquivo foi gerado com as ocorrências abaixo. Corrija os cadastros "
                                            "indicados e gere o arquivo novamente antes de enviá-lo ao validador."),
                             this);
    texto->setWordWrap(true);
    v->addWidget(texto);
    lista = new QListWidget(this);
    lista->addItems(ocorrencias);
    lista->setWordWrap(true);
    lista->setAlternatingRowColors(true); // wrapped findings stay apart
    v->addWidget(lista, 1);
    auto *botoes = new QHBoxLayout;
    btnSalvar = new QPushButton(QStringLiteral("Salvar Lista"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    v->addLayout(botoes);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { salva(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(720, 420);
}

bool TfrmOcorrenciasSped::salva()
{
    const QString nome =
        ui::saveFileName(QStringLiteral("Salvar Ocorrências"), m_pasta, QStringLiteral("Texto (*.txt)"), this);
    // An empty name counts as cancelled, so there is no message; false here and false after a
    // failed write look alike to the caller.
    if (nome.isEmpty())
        return false;
    QFile f(nome);
    // The steps short-circuit, so nothing is written to a file that did not open. The flush
    // belongs to the test because write may only fill QFile's buffer, and a full disk can show up
    // as late as this.
    const bool gravado = f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) &&
                         f.write((m_ocorrencias.join(u'\n') + u'\n').toUtf8()) >= 0 && f.flush();
    if (!gravado)
    {
        ui::showMessage(QStringLiteral("Não foi possível gravar o arquivo ") + nome, QStringLiteral("Sped"),
                        ui::MsgKind::Warning, this);
        return false;
    }
    return true;
}
} // namespace sped::geracao
