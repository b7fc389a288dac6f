#pragma once

#include "core/Crud_PadraoGrid.h"

class QLineEdit;
class QPlainTextEdit;

namespace fiscal
{
struct IbsCbsValores;
}

// The fields, grid and list shared by the CBS/IBS profile window and its look-up.
class TPerfilCbsIbsBase : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TPerfilCbsIbsBase(const QString &local, QWidget *parent = nullptr);

    QLineEdit *edtId;
    QLineEdit *edtCst;
    QLineEdit *edtClass;
    QLineEdit *edtPerCbs;
    QLineEdit *edtRedCbs;
    QLineEdit *edtEfetCbs;
    QLineEdit *edtPerIs;
    QLineEdit *edtIbsMun;
    QLineEdit *edtRedIbsMun;
    QLineEdit *edtEfetIbsMun;
    QLineEdit *edtPerSuf;
    QLineEdit *edtRedSuf;
    QLineEdit *edtEfetSuf;
    QPlainTextEdit *MemoDesc;

    void FormShow();
    // The list into the grid (emptied to ten rows first); false when the list could not be read.
    bool CarregaLista();
    // The grid row into the fields, unless its first cell is blank.
    void TomaLinha(int row);
    void StringGridClick();
    void Desabilita() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Runs a database step; a failure is shown with the database's text, logged, and the connection dropped.
    bool passo(const std::function<void()> &f);
    QList<QLineEdit *> taxas() const;
    QList<QWidget *> campos() const;

private:
    void setupUi();
    QString m_local;
    bool m_mostrada = false;
};
