#pragma once

#include "core/janelas/FormPadrao.h"

#include <QList>

namespace lembretes
{
struct Lembrete;
}

class TSeletorData;
class QLabel;
class QPainter;
class QVBoxLayout;
class StringGrid;

// The reminders of a day, listed for the logged-in user: today's when shown, another day's after Enter on the
// date picker. The day list shows five columns, the query list all nine.
class TLembretesLista : public TFormBase
{
    Q_OBJECT
public:
    ~TLembretesLista() override;

    QLabel *lblData;    // today
    QLabel *lblUsuario; // the logged-in user
    QLabel *lblItens;
    QLabel *lblQtd;
    TSeletorData *dtpInicio;
    ::StringGrid *StringGrid;

    void FormShow() override;
    void FormClose();
    // Enter asks to list the picker's date.
    void dtpInicioKeyPress(QObject *Sender, QChar &Key);
    void StringGridDrawCell(QPainter &Canvas, int ACol, int ARow, const QRect &Rect);

    // Lists the reminders of a day and shows their count.
    void ListaDia(const QDate &dia);

    static QString TextoRepeticao(int repeticao);       // "Única vez" .. "Todo Ano"
    static QString TextoVisibilidade(int visibilidade); // "Só o Usuário", "Todos"

protected:
    TLembretesLista(int colunas, QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    // The layout under the list's header, for what a derived list adds.
    QVBoxLayout *layoutPrincipal() const { return m_layout; }

    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void inicializaGrid();
    // The reminders into the list from row 1, the list grown past eight.
    void mostra(const QList<lembretes::Lembrete> &lista);

    const janelas::Com<janelas::Leituras> m_faces;
    int m_colunas;
    QVBoxLayout *m_layout;
};
