#include "core/Controles.h"

#include "core/Data_Modulo1.h"
#include "platform/sys/BrFormat.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i)
    {
        auto *b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        layout->addWidget(b);
    }
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton *b = m_group->button(index))
    {
        b->setChecked(true);
        return;
    }
    // No button of that position: none chosen.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

int TRadioGroup::count() const
{
    return int(m_group->buttons().size());
}

QDateEdit *novoSeletorData(QWidget *parent)
{
    auto *d = new QDateEdit(QDate::currentDate(), parent);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

std::optional<QDate> dataDigitada(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{6}([0-9]{2})?$"));
    if (!digits.match(t).hasMatch())
        return br::parseDate(t);
    const QString year = t.size() == 6 ? QStringLiteral("20") + t.mid(4, 2) : t.mid(4, 4);
    return br::parseDate(t.left(2) + u'/' + t.mid(2, 2) + u'/' + year);
}

void liberaConsultaCompartilhada()
{
    if (!DataModulo1)
        return;
    DataModulo1->Qry1.setFetchBlock(2000);
    DataModulo1->Qry1.Close();
    DataModulo1->Desconecta();
}
