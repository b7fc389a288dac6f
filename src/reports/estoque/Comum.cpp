/*
 * Small helpers shared by the stock reports: number text, the blank category test, a date field,
 * adjustments to the base report window and the binding of the row limit.
 */
#include "reports/estoque/Comum.h"

#include "core/janelas/Controles.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/db/DbQuery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace estoque
{
QString numeroCurto(Money v)
{
    QString t = v.toString();
    // Zeros are cut only behind a decimal point: "12.50" becomes "12.5" and "3.00" becomes "3",
    // but "100" must stay whole.
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // Cutting "-0.00" leaves "-0", which would print a sign on zero.
    if (t == u"-0")
        t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

QString numeroCurto(const db::DbField &f)
{
    return numeroCurto(f.IsNull() ? Money() : f.AsCurrency());
}

bool categoriaVazia(const QString &codigo)
{
    // Works on a copy, since remove() edits the string in place.
    return QString(codigo).remove(u'.').trimmed().isEmpty();
}

QLineEdit *campoData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    TFormBase::setMaxLength(e, 10);
    e->setFixedWidth(110);
    return e;
}

void escondeDatas(janelas::BaseRelatorio *w)
{
    for (QWidget *c : {static_cast<QWidget *>(w->lblInicio), static_cast<QWidget *>(w->lblFinal),
                       static_cast<QWidget *>(w->dtpInicio), static_cast<QWidget *>(w->dtpFinal)})
        c->setVisible(false);
}

void enterImprime(janelas::BaseRelatorio *w)
{
    // The button is the connection's context, so the link ends with it. Enter moves the focus
    // without printing.
    QObject::connect(w->edtQuantLinhas, &QLineEdit::returnPressed, w->btnImprime, [w] { w->btnImprime->setFocus(); });
}

void limita(db::DbQuery &q, std::optional<int> lim)
{
    // PostgreSQL treats LIMIT NULL as no limit, so the same statement serves both cases.
    if (lim)
        q.ParamByName(QStringLiteral("LIM")).setAsInteger(*lim);
    else
        q.ParamByName(QStringLiteral("LIM")).setNull();
}
} // namespace estoque
