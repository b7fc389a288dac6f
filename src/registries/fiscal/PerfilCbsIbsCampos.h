#pragma once

#include <QList>
#include <QString>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class StringGrid;
class TFormBase;

// The fields, grid columns and list of the CBS/IBS profiles, shared by the profile registry and its look-up: the
// window makes the fields over its own grid and lays them out above it.
class PerfilCbsIbsCampos
{
public:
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

    // The list into the grid (emptied to ten rows first); false when the list could not be read.
    bool CarregaLista();
    // The grid row into the fields, unless its first cell is blank.
    void TomaLinha(int row);
    // The list read and its first row shown.
    void mostraLista();

protected:
    PerfilCbsIbsCampos(TFormBase *janela, const QString &local);
    ~PerfilCbsIbsCampos() = default;

    // Makes the fields and the grid's columns; answers the fields' layout, to go above the grid.
    QGridLayout *criaCampos(::StringGrid *grade);
    // The fields' own keys and limits, after the window's FormCreate.
    void ligaCampos();
    // Every field disabled, the grid enabled: the window at rest.
    void desabilitaCampos();
    // Runs a database step; a failure is shown with the database's text, logged, and the connection dropped.
    bool passo(const std::function<void()> &f);
    QList<QLineEdit *> taxas() const;
    QList<QWidget *> campos() const;

private:
    TFormBase *m_janela;
    QString m_local;
    ::StringGrid *m_grade = nullptr;
};
