#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace sped::geracao
{
// The findings of a SPED run, shown when the file is written: what the file component noticed (required fields
// written empty, texts cut ...) and the registry data to fill, each with the window it is filled in. The user may
// save the list as a text file.
class TfrmOcorrenciasSped : public QDialog
{
public:
    TfrmOcorrenciasSped(const QStringList &ocorrencias, const QString &pasta, QWidget *parent = nullptr);

    QListWidget *lista = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnFechar = nullptr;

    // Asks for the file name and writes one finding a line (UTF-8); false when cancelled or not written.
    bool salva();

private:
    QStringList m_ocorrencias;
    QString m_pasta;
};
} // namespace sped::geracao
