#include "core/FuncoesGeraisBase.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Texto.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace
{
bool isBlank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QString fitRight(const QString &s, int width, QChar fill)
{
    if (width <= 0)
        return {};
    const QString cut = s.left(width);
    return cut + QString(width - cut.size(), fill);
}

} // namespace

QString TFuncGeraisBase::So_NumerosT(const QString &wString)
{
    return texto::So_NumerosT(wString);
}

QString TFuncGeraisBase::So_Numerosv(const QString &wString)
{
    return texto::So_Numerosv(wString);
}

QString TFuncGeraisBase::TrocaCaracter(const QString &lString, const QString &lOld, const QString &lNew)
{
    QString s = isBlank(lString) ? QStringLiteral("0") : lString;
    if (!lOld.isEmpty())
        s.replace(lOld, lNew, Qt::CaseSensitive);
    return s;
}

QString TFuncGeraisBase::ZeroEsquerda(const QString &lString, int lTamanho)
{
    return texto::ZeroEsquerda(lString, lTamanho);
}

QString TFuncGeraisBase::completaZerosEsquerda(const QString &valor, int tamanho)
{
    return texto::completaZerosEsquerda(valor, tamanho);
}

QString TFuncGeraisBase::BrancosEsquerda(const QString &lString, int lTamanho)
{
    return texto::preencheEsquerda(lString, lTamanho, u' ', 54);
}

QString TFuncGeraisBase::CompletaBrancosDireita(const QString &valor, int tamanho)
{
    return fitRight(valor, tamanho, u' ');
}

QString TFuncGeraisBase::CompletaPontosDireita(const QString &valor, int tamanho)
{
    return fitRight(valor, tamanho, u'.');
}

QString TFuncGeraisBase::RemoveAcento(const QString &pText)
{
    return texto::RemoveAcento(pText);
}

int TFuncGeraisBase::contaCharEspecifico(const QString &psTexto, QChar pcChar)
{
    const bool letter = (pcChar >= u'a' && pcChar <= u'z') || (pcChar >= u'A' && pcChar <= u'Z');
    const QChar lower = letter ? pcChar.toLower() : pcChar;
    int n = 0;
    for (QChar c : psTexto.trimmed())
        if ((letter && c.unicode() < 0x80 ? c.toLower() : c) == lower)
            ++n;
    return n;
}

bool TFuncGeraisBase::ExisteSubstring(const QString &OQue, const QString &Onde)
{
    return OQue.isEmpty() || Onde.contains(OQue, Qt::CaseSensitive);
}

QString TFuncGeraisBase::RetornaBranco(const QString &cTexto)
{
    return isBlank(cTexto) ? QStringLiteral(" ") : cTexto;
}

QString TFuncGeraisBase::NaoNulo(const QString &lCampo, const QString &lTipo)
{
    if (!isBlank(lCampo))
        return lCampo;
    return lTipo == u"A" ? QStringLiteral(" ") : QStringLiteral("0");
}

QString TFuncGeraisBase::Retorna_IntFra(Money nNum)
{
    const bool fraction = nNum.raw() % Money::Scale != 0;
    return br::formatFloat(fraction ? QStringLiteral("###,###,##0.000") : QStringLiteral("###,###,##0"), nNum);
}

Money TFuncGeraisBase::Arredonda(Money lValor, int lDecimais)
{
    if (lDecimais <= 0 || lValor.isZero() || lDecimais >= 4)
        return lValor;
    int64_t step = 1;
    for (int k = lDecimais; k < 4; ++k)
        step *= 10;
    // Half up on the magnitude: -2.345 gives -2.35 as 2.345 gives 2.35.
    const int64_t magnitude = lValor.raw() < 0 ? -lValor.raw() : lValor.raw();
    const int64_t rounded = (magnitude + step / 2) / step * step;
    return Money::fromRaw(lValor.raw() < 0 ? -rounded : rounded);
}

Money TFuncGeraisBase::RecalculaIndice(Money lCalculado, Money lPercentual, Money lBase)
{
    Q_UNUSED(lCalculado);
    const Money product = lBase * lPercentual;
    return Arredonda(product / Money(100), 2);
}

void TFuncGeraisBase::SortArray(QStringList &Matriz)
{
    // Stable, like the bubble sort it stands for; QString's operator< compares character codes.
    std::stable_sort(Matriz.begin(), Matriz.end());
}

int TFuncGeraisBase::VetorDeleteLinha(int RowNumber, QStringList &Matriz)
{
    const int n = int(Matriz.size());
    if (RowNumber < 0 || RowNumber > n)
        return -1;
    for (int i = RowNumber; i <= n - 2; ++i)
        Matriz[i] = Matriz[i + 1];
    return 0;
}
