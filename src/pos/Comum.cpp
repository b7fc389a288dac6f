#include "pos/Comum.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>

namespace pos
{
void preencheLojas(QComboBox *combo)
{
    combo->clear();
    for (qsizetype i = 1; i < vetLojasT.size(); ++i)
        combo->addItem(vetLojasT[i]);
    combo->setCurrentIndex(-1);
}

QString lojaEscolhida(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentText().left(2);
}

int indiceDaLoja(const QComboBox *combo, int idLoja)
{
    const QString codigo = TFuncGerais::ZeroEsquerda(QString::number(idLoja), 2);
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(2) == codigo)
            return i;
    return -1;
}

QString semPermissao(const QString &codigo)
{
    return QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo;
}

void desenhaGrade(StringGrid *grid)
{
    TFuncGerais::DesenhaGrid(*grid);
}
} // namespace pos
