#include "registries/comum/Campos.h"

#include "core/janelas/FormPadrao.h"

#include <QLineEdit>

namespace registros
{
const QStringList &ufs()
{
    static const QStringList lista = {u"AC"_qs, u"AL"_qs, u"AP"_qs, u"AM"_qs, u"BA"_qs, u"CE"_qs, u"DF"_qs,
                                      u"ES"_qs, u"GO"_qs, u"MA"_qs, u"MT"_qs, u"MS"_qs, u"MG"_qs, u"PA"_qs,
                                      u"PB"_qs, u"PR"_qs, u"PE"_qs, u"PI"_qs, u"RJ"_qs, u"RN"_qs, u"RS"_qs,
                                      u"RO"_qs, u"RR"_qs, u"SC"_qs, u"SP"_qs, u"SE"_qs, u"TO"_qs};
    return lista;
}

QLineEdit *campo(QWidget *pai, int limite, bool numeros)
{
    auto *e = new QLineEdit(pai);
    if (limite > 0)
        TFormBase::setMaxLength(e, limite);
    if (numeros)
        TFormBase::setNumbersOnly(e);
    return e;
}

QLineEdit *campo(QWidget *pai, const char *coluna, int limite, bool numeros)
{
    QLineEdit *e = campo(pai, 0, numeros);
    TFormBase::setSavedColumn(e, coluna, limite);
    return e;
}
} // namespace registros
