#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The result of the menu search: screens of the screen registry whose caption holds the typed text, as
// "caption - class". Picking one opens its window after the profile check, or says through which window the
// screen is reached. Shown modally over the main menu.
class TfrmBuscaMenu : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBuscaMenu(QWidget *parent = nullptr);
    ~TfrmBuscaMenu() override;

    QPushButton *btnFecha;
    QListWidget *lstBuscaMenu;
    // The table handed to the window opened: the main menu's as the list shows, as the entry picked sets it after.
    QString tabela;

    void Preenche(const QStringList &entradas);
    void FormShow();
    void lstBuscaMenuDblClick();
    void lstBuscaMenuKeyPress();
    void btnFechaClick();

    // The class of an entry: the text after its last " - ".
    static QString classeDaEntrada(const QString &entrada);
    // The window class that picking an entry of that class opens; empty when it only answers a message or is
    // not one of the entries the list knows.
    static QString janelaDaEntrada(const QString &classe);
    // Every entry class the list knows, in its order.
    static QStringList classesDasEntradas();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
};
