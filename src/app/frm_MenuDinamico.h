#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// The grouped menu: the rows of a menu group as a tree of headings and programs. A double click on a program
// takes the table of its row, checks the profile, opens the program's window by class name and closes the
// tree. Shown modally over the main menu.
class TfrmMenuDinamico : public TFormBase
{
    Q_OBJECT
    const janelas::Meios m_faces;

public:
    explicit TfrmMenuDinamico(QWidget *parent, const janelas::Meios &m);
    ~TfrmMenuDinamico() override;

    QLabel *Image1;
    QLabel *lblTitulo;
    QTreeWidget *tvCategoria;
    QPushButton *Button1; // "Retorna"

    QStringList linhas; // the group's rows, handed by the opener before it shows: row 0 the title
    int publicI = 0;    // index in linhas of the row last chosen
    // The table handed to the window opened: the main menu's as the tree shows, the chosen row's after a choice.
    QString tabela;

    void FormShow() override;
    void tvCategoriaDblClick();
    // Opens the window of the class (or shows the open one) and closes the tree; an unknown class leaves it open.
    void CriaForm(const QString &classe);
    void FormClose();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
};
