#pragma once

#include "app/dados/MenuSql.h"
#include "core/Meios.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The result of the menu search: screens of the screen registry and tiles of the main menu whose caption answers
// the typed text, listed by their captions. Picking a screen opens its window after the profile check, or says
// through which window it is reached; picking a tile leaves its name in `quadro` for the main menu to act it.
// Shown modally over the main menu.
class TfrmBuscaMenu : public QDialog
{
    Q_OBJECT
public:
    TfrmBuscaMenu(QWidget *parent, const janelas::Meios &m);
    ~TfrmBuscaMenu() override;

    QPushButton *btnFecha;
    QListWidget *lstBuscaMenu;
    // The table handed to the window opened: the main menu's as the list shows, as the entry picked sets it after.
    QString tabela;

    // The main menu's tile picked, for the menu to act as its click does; empty for a screen of the registry.
    QString quadro;

    void Preenche(const QList<menu::Rotina> &entradas);
    void FormShow();
    void lstBuscaMenuDblClick();
    void lstBuscaMenuKeyPress();
    void btnFechaClick();

    // The class of a listed entry.
    static QString classeDoItem(const QListWidgetItem *item);
    // The window class that picking an entry of that class opens; empty when it only answers a message or is
    // not one of the entries the list knows.
    static QString janelaDaEntrada(const QString &classe);
    // Every entry class the list knows, in its order.
    static QStringList classesDasEntradas();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    janelas::Meios m_meios;
    void setupUi();
};
