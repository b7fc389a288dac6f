/*
 * Writes a block's opening line and then its registers, and blanks variant amounts that are zero.
 */
#include "sped/epc/DOVaEPCBlocoBase.h"

#include "sped/epc/DOVaEPCBloco_0_Class.h"

namespace epc
{
sped::Contexto TBlocoEPC::contexto() const
{
    return {Bloco_0 && Bloco_0->Registro0000() ? int(Bloco_0->Registro0000()->COD_VER) : 0, DT_INI};
}

void TBlocoEPC::WriteAbertura()
{
    const int indMov = IndMov();
    if (indMov < 0)
        return;
    // The flag outlives the call, so a second pass writes only the children and neither repeats
    // nor recounts the opening line.
    if (!m_abertoNoArquivo)
    {
        Add(LFill(Letra() + QLatin1String("001")) + LFill(qint64(indMov)));
        ++*QtdLin();
        m_abertoNoArquivo = true;
    }
    if (indMov == 0)
        WriteFilhos();
}
}

namespace epc
{
void vazioSeZero(QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return;
    const bool zero = v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().isZero() : v.toDouble() == 0;
    if (zero)
        v = QVariant();
}
}
