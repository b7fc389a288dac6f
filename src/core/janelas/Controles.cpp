#include "core/janelas/Controles.h"

#include "core/Data_Module1R.h"
#include "core/janelas/FormPadrao.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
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

namespace
{
// A small calendar sheet for the field's button.
QIcon iconeCalendario()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(70, 70, 70));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(190, 40, 40));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 1, QColor(70, 70, 70));
    return QIcon(pm);
}
} // namespace

TSeletorData::TSeletorData(QWidget *parent) : QLineEdit(parent)
{
    TFormBase::setMaxLength(this, 16);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
    QAction *abre = addAction(iconeCalendario(), QLineEdit::TrailingPosition);
    abre->setToolTip(QStringLiteral("Calendário (Alt+Seta para baixo)"));
    connect(abre, &QAction::triggered, this, &TSeletorData::showCalendar);
    connect(this, &QLineEdit::editingFinished, this, &TSeletorData::Valida);
    connect(this, &QLineEdit::textChanged, this,
            [this]
            {
                const QDate d = date();
                if (d != m_ultima)
                {
                    m_ultima = d;
                    emit dateChanged(d);
                }
            });
}

QDate TSeletorData::date() const
{
    return leDataCampo(text()).value_or(QDate());
}

void TSeletorData::setDate(const QDate &date)
{
    setText(date.isValid() ? br::formatDate(date) : QString());
    m_lido = text();
}

void TSeletorData::setMinimumDate(const QDate &date)
{
    calendario()->setMinimumDate(date);
}

bool TSeletorData::Valida()
{
    if (text() == m_lido)
        return !text().isEmpty() && date().isValid();
    const auto lida = leDataCampo(text());
    if (text().trimmed().isEmpty() || !lida)
    {
        const bool digitada = !text().trimmed().isEmpty();
        clear();
        m_lido = text();
        if (digitada)
        {
            ui::showMessage(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"),
                            ui::MsgKind::Information, window());
            setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    setDate(*lida);
    return true;
}

QCalendarWidget *TSeletorData::calendario()
{
    if (!m_calendario)
    {
        m_calendario = new QCalendarWidget(this);
        m_calendario->setWindowFlags(Qt::Popup);
        m_calendario->setGridVisible(true);
        m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendario, &QCalendarWidget::clicked, this, &TSeletorData::calendarChosen);
        connect(m_calendario, &QCalendarWidget::activated, this, &TSeletorData::calendarChosen);
    }
    return m_calendario;
}

void TSeletorData::showCalendar()
{
    calendario();
    const QDate atual = date();
    m_calendario->setSelectedDate(atual.isValid() ? atual : relogio::hoje());
    m_calendario->adjustSize();
    // Below the field, kept on its screen.
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen *tela = screen())
    {
        const QRect area = tela->availableGeometry();
        const QSize tam = m_calendario->sizeHint();
        if (pos.y() + tam.height() > area.bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - tam.height());
        pos.setX(qBound(area.left(), pos.x(), qMax(area.left(), area.right() - tam.width())));
    }
    m_calendario->move(pos);
    m_calendario->show();
    m_calendario->setFocus(Qt::PopupFocusReason);
}

void TSeletorData::calendarChosen(const QDate &date)
{
    m_calendario->hide();
    setDate(date);
    setFocus(Qt::PopupFocusReason);
    emit editingFinished();
}

void TSeletorData::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    m_selecionaDia = event->reason() == Qt::MouseFocusReason;
}

void TSeletorData::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (std::exchange(m_selecionaDia, false) && !hasSelectedText() && date().isValid())
        setSelection(0, 2);
}

void TSeletorData::keyPressEvent(QKeyEvent *event)
{
    const bool abre = (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) ||
                      (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier);
    if (abre)
    {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TSeletorData *novoSeletorData(QWidget *parent)
{
    auto *d = new TSeletorData(parent);
    d->setDate(relogio::hoje());
    return d;
}

std::optional<QDate> leDataCampo(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() <= 5)
        return std::nullopt;
    QString digits = TFuncGerais::So_NumerosT(t);
    if (digits.size() == 6)
        digits.insert(4, QStringLiteral("20"));
    return br::parseDate(digits.mid(0, 2) + u'/' + digits.mid(2, 2) + u'/' + digits.mid(4, 4));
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

void fechaConsultaCompartilhada(janelas::Banco &banco)
{
    if (banco.compartilhada().Active())
        banco.compartilhada().Close();
}

void soltaConsultaCompartilhada(janelas::Banco &banco)
{
    banco.compartilhada().setFetchBlock(2000);
    banco.compartilhada().Close();
}

void blocoConsultaCompartilhada(janelas::Banco &banco, int linhas)
{
    banco.compartilhada().setFetchBlock(linhas);
}

void fechaConsultaRelatorio(TDataModule1R &relatorios)
{
    relatorios.Qry1.Close();
}

void blocoConsultaRelatorio(TDataModule1R &relatorios, int linhas)
{
    relatorios.Qry1.setFetchBlock(linhas);
}

void gravaErroSeResponde(const janelas::MeiosJanela &m, const QString &local, const QString &texto)
{
    db::DbConnection &conexao = m.banco.conexao();
    if (conexao.params().database.isEmpty())
        return;
    try
    {
        if (!conexao.connected())
            conexao.open();
        m.erros.GravaErro(local, texto);
    }
    catch (const db::DbError &)
    {
    }
}

void liberaConsultaCompartilhada(janelas::Banco &banco)
{
    soltaConsultaCompartilhada(banco);
    banco.Desconecta();
}
