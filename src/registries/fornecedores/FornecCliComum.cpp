#include "registries/fornecedores/FornecCliComum.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"

#include <QLineEdit>

namespace fornecedores
{
QString digitosDe(const QString &t)
{
    return TFuncGerais::So_NumerosT(t);
}

int numeroDe(const QString &t)
{
    return digitosDe(t).toInt();
}

Money dinheiro(const QString &t)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(t)).value_or(Money());
}

QString nomeDoEstado(const QString &uf)
{
    const QString r = TFuncGerais::RetornaUF(uf);
    return r.startsWith(u"ERR") ? QString() : TFuncGerais::Le_Campo(2, r);
}

// The state's IBGE code ("35" for SP); empty for no known state.
QString codigoIbgeDoEstado(const QString &uf)
{
    const QString r = TFuncGerais::RetornaUF(uf.trimmed().toUpper());
    return r.startsWith(u'|') ? TFuncGerais::Le_Campo(3, r) : QString();
}

// coluna: the partner's column the field is saved in
QLineEdit *campoFornecCli(QWidget *pai, int limite, bool numeros, const char *coluna)
{
    auto *e = new QLineEdit(pai);
    // the font's widest glyph would otherwise set every box's least width
    e->setMinimumWidth(40);
    if (coluna)
        TFormBase::setSavedColumn(e, coluna, limite);
    else if (limite > 0)
        TFormBase::setMaxLength(e, limite);
    if (numeros)
        TFormBase::setNumbersOnly(e);
    return e;
}
} // namespace fornecedores
