#pragma once

#include <QDate>
#include <QGroupBox>
#include <QStringList>
#include <optional>

class QButtonGroup;
class QDateEdit;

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

// A date picker with its calendar, showing dd/mm/yyyy, set to today.
QDateEdit *novoSeletorData(QWidget *parent);

// A date as typed in a date field: six digits ddmmyy (year 20yy), eight ddmmyyyy, or dd/mm/yyyy as the field
// shows it once left. nullopt for anything that is no date.
std::optional<QDate> dataDigitada(const QString &text);

// What a window that used the shared query does on closing: the query back to blocks of 2000 rows and closed,
// the connection dropped (the next window reconnects).
void liberaConsultaCompartilhada();
