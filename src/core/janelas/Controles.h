#pragma once

#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>
#include <optional>

class QButtonGroup;
class QCalendarWidget;
class TDataModule1R;
namespace janelas
{
class Banco;
struct MeiosJanela;
}

// An option group: captioned radio buttons of which one is chosen; the position of the chosen one is the value.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    int ItemIndex() const; // -1 when none is chosen
    void setItemIndex(int index);
    int count() const;

private:
    QButtonGroup *m_group;
};

// A date field with a calendar button. What is typed is read whole on Enter or on leaving (ddmmyy, ddmmyyyy or
// dd/mm/yyyy): an unreadable date says "Data Inválida" and empties the field. The click that enters the field
// selects the day, so typing two digits changes the day.
class TSeletorData : public QLineEdit
{
    Q_OBJECT
public:
    explicit TSeletorData(QWidget *parent = nullptr);

    // The date the field shows; invalid while it is empty or unreadable.
    QDate date() const;
    void setDate(const QDate &date);
    void setMinimumDate(const QDate &date);
    // Reads the typed text: the date in dd/mm/yyyy, or the message and an empty field; false for no date.
    bool Valida();
    void showCalendar();
    QCalendarWidget *calendarWidget() { return calendario(); }

signals:
    void dateChanged(const QDate &date);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCalendarWidget *calendario();
    void calendarChosen(const QDate &date);

    QCalendarWidget *m_calendario = nullptr;
    QDate m_ultima;  // last date announced by dateChanged
    QString m_lido;  // text as last read, so leaving unchanged text says nothing twice
    bool m_selecionaDia = false;
};

// A date field set to today.
TSeletorData *novoSeletorData(QWidget *parent);

// A date as typed in a date field: six digits ddmmyy (year 20yy), eight ddmmyyyy, or dd/mm/yyyy as the field
// shows it once left. nullopt for anything that is no date.
std::optional<QDate> dataDigitada(const QString &text);

// A date field's text read as the date fields of the base window read it on leaving: 1 to 5 characters are no
// date; otherwise its digits, six of them taken as ddmmyy (20yy), as dd, mm and yyyy. nullopt for no date.
std::optional<QDate> leDataCampo(const QString &text);

// What a window that used the shared query does on closing: the query back to blocks of 2000 rows and closed,
// the connection dropped (the next window reconnects).
void liberaConsultaCompartilhada(janelas::Banco &banco);

// The shared query closed if it is open; the connection is left as it is.
void fechaConsultaCompartilhada(janelas::Banco &banco);

// The shared query back to blocks of 2000 rows and closed; the connection is left as it is.
void soltaConsultaCompartilhada(janelas::Banco &banco);

// Rows the shared query fetches per round trip while a window reads with it.
void blocoConsultaCompartilhada(janelas::Banco &banco, int linhas);

// The report module's shared query closed.
void fechaConsultaRelatorio(TDataModule1R &relatorios);
// Rows the report module's shared query fetches per round trip while a window prints with it.
void blocoConsultaRelatorio(TDataModule1R &relatorios, int linhas);

// An unexpected failure written to the error log, only when the database answers: a failed connection has been
// reported already, and the log never reports its own failures.
void gravaErroSeResponde(const janelas::MeiosJanela &m, const QString &local, const QString &texto);
