#include "core/FuncoesGeraisBase.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Texto.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>

namespace
{
const QString DataInvalida = QStringLiteral("Data Inválida");
}

const QStringList &TFuncGeraisBase::VetMeses()
{
    return texto::VetMeses();
}

QDate TFuncGeraisBase::DataZero()
{
    return QDate(1899, 12, 30);
}

QString TFuncGeraisBase::Dat_Car(const QDate &dData)
{
    return texto::Dat_Car(dData);
}

QDate TFuncGeraisBase::Car_Dat(const QString &dData)
{
    const QString t = dData.trimmed();
    if (t.size() < 6)
        return DataZero();
    const QString shown = t.size() == 6 ? t.mid(4, 2) + u'/' + t.mid(2, 2) + QStringLiteral("/20") + t.left(2) : dData;
    if (const auto d = br::parseDate(shown))
        return *d;
    // No stand-in date: an unreadable date stays invalid so it is never stored or shown as today's.
    ui::showMessage(DataInvalida, QStringLiteral("Data"), ui::MsgKind::Information);
    return {};
}

QString TFuncGeraisBase::DataInvToStr(const QString &lData)
{
    const QString t = lData.trimmed();
    if (t.size() < 6)
        return {};
    return t.mid(4, 2) + u'/' + t.mid(2, 2) + u'/' + t.left(2);
}

QString TFuncGeraisBase::StrToDataInv(const QString &lData)
{
    return texto::StrToDataInv(lData);
}

QString TFuncGeraisBase::RetornaStringData(const QString &lDataInv)
{
    if (lDataInv.size() <= 5)
        return {};
    return br::formatDate(Car_Dat(lDataInv));
}

QString TFuncGeraisBase::Verifica_FormataData(const QString &lData)
{
    const QString t = lData.trimmed();
    if (t.isEmpty())
        return {};
    const QString d = So_NumerosT(t);
    if (d.size() < 6)
    {
        ui::showMessage(DataInvalida);
        return {};
    }
    const QString built = d.size() == 6 ? d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 2)
                                        : d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4);
    const auto date = br::parseDate(built);
    if (!date)
    {
        ui::showMessage(DataInvalida);
        return {};
    }
    return br::formatDate(*date);
}

QString TFuncGeraisBase::Valida_FormataData(const QString &lData)
{
    if (So_NumerosT(lData).size() < 6)
        return {};
    // Without separators: ddmmyy, or ddmmyyyy with its whole year (its first six digits alone would make
    // 15122026 the 15/12/2020).
    const bool anoInteiro = lData.size() == 8 && So_NumerosT(lData).size() == 8;
    const QString text =
        lData.contains(u'/') ? lData : lData.left(2) + u'/' + lData.mid(2, 2) + u'/' + lData.mid(4, anoInteiro ? 4 : 2);
    return br::parseDate(text) ? text : QString();
}

bool TFuncGeraisBase::Valida_Data(const QString &lData)
{
    return !Valida_FormataData(lData).isEmpty();
}

void TFuncGeraisBase::RetornaMeses(QComboBox &cbMeses)
{
    cbMeses.clear();
    cbMeses.addItems(VetMeses());
}
