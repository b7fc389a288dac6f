#include "invoicing/issuing/entradas/ChaveReferenciada.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"

#include <QLineEdit>

namespace nfe::issuing
{
bool chaveNFeValida(const QString &chave)
{
    if (chave.size() != 44 || chave.startsWith(QLatin1String("00000000")))
        return false;
    // A letter or sign would reach the document's reference and fail its schema.
    for (QChar c : chave)
        if (c < u'0' || c > u'9')
            return false;
    return chave.back() == TFuncGerais::Dv_NFe(chave).front();
}

bool confereChaveReferenciada(TFormBase &janela, QLineEdit *campo)
{
    const QString chave = TFuncGerais::ZeroEsquerda(campo->text(), 44);
    campo->setText(chave);
    if (chaveNFeValida(chave))
        return true;
    janela.Mensagem(QStringLiteral("Informa a Chave da NFe Referenciada"), QStringLiteral("Nota Fiscal Referenciada"));
    campo->setFocus();
    return false;
}
} // namespace nfe::issuing
