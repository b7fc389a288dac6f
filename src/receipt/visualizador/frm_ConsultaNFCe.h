#pragma once

#include "core/janelas/FormPadrao.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDOVaNFe;
class TNFe;

// " Consulta NFCe": any NF-e or NFC-e XML file as a read-only tree, one group per part of the note, so that a
// supplier's note can be inspected before it is recorded. The caller hands it the file and shows it modally.
class TfrmConsultaNFCe : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsultaNFCe(QWidget *parent, const janelas::MeiosJanela &m);
    // The window of one file.
    TfrmConsultaNFCe(const QString &arquivo, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsultaNFCe() override;

    QString Public_ArquivoXML3;
    std::unique_ptr<TDOVaNFe> DOVaNFe1;
    QLabel *lblAjuda;
    QTreeWidget *trvwNFe;
    QPushButton *btnRetorna;

    void FormShow() override;

    // The tree of one note under a new root item of the tree.
    static void montaNota(QTreeWidget *arvore, const TNFe &nfe);
    // The tree as text, one node a line, two blanks of indent per level.
    static QString texto(const QTreeWidget *arvore);

protected:

private:
};
