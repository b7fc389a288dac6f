#include "stock/inventario/JanelaInventario.h"

#include "core/janelas/Controles.h"
#include "core/VarGlobais.h"

#include <QComboBox>
#include <QWidget>

namespace inventario
{
void carregaLojas(QComboBox *lojas, const SessaoUsuario &sessao)
{
    const QStringList &lojasRede = sessao.lojasRede;
    const QSignalBlocker quieto(lojas);
    lojas->clear();
    for (int i = 1; i < lojasRede.size(); ++i)
        lojas->addItem(lojasRede[i]);
    lojas->setCurrentIndex(-1);
}

void fechaJanela(QWidget *janela, janelas::Banco &banco)
{
    liberaConsultaCompartilhada(banco);
    janela->setAttribute(Qt::WA_DeleteOnClose);
}

int colunaDoTitulo(int x, int y, int atual)
{
    if (y < 3 || y > 17)
        return atual;
    static const int faixas[][3] = {{5, 47, 1}, {58, 129, 2}, {138, 488, 3}, {500, 611, 4}, {622, 701, 5}};
    for (const auto &f : faixas)
        if (x >= f[0] && x <= f[1])
            return f[2];
    return atual;
}
} // namespace inventario
