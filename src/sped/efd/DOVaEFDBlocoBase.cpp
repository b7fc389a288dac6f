#include "sped/efd/DOVaEFDBlocoBase.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"

namespace efd
{
void TBlocoEFD::WriteAbertura()
{
    TOpenBlocos *r = Abertura();
    if (!r)
        return;
    Add(LFill(Letra() + QLatin1String("001")) + LFill(qint64(r->IND_MOV)));
    if (r->IND_MOV == imComDados)
        WriteFilhos();
    ++*QtdLin();
}

void TBlocoEFD::WriteFechamento()
{
    int *qtd = QtdLin();
    if (!qtd)
        return;
    ++*qtd;
    Add(LFill(Letra() + QLatin1String("990")) + LFill(qint64(*qtd)));
}

int TBlocoEFD::Contador(const QString &) const
{
    return 0;
}

sped::Contexto TBlocoEFD::contexto() const
{
    return {Bloco_0 && Bloco_0->Registro0000() ? int(Bloco_0->Registro0000()->COD_VER) : 0, DT_INI};
}
}
