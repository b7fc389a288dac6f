#include "danfe/ConfiguraDanfe.h"

#include "danfe/DOVaNFeDANFEFR.h"
#include "platform/sys/ProgramDir.h"

#include <QDir>
#include <QFileInfo>

namespace danfe
{
QStringList modelosPrograma()
{
    const QString pasta = programdir::path() + QStringLiteral("Relatorios/");
    return {pasta + QStringLiteral("DANFeRetrato.fr3"), pasta + QStringLiteral("EVENTOS.fr3"),
            pasta + QStringLiteral("INUTILIZACAO.fr3")};
}

void configuraVisualizacao(TDOVaNFeDANFEFR &danfe, TDOVaDFeDANFeReport *ligado, const QStringList &modelos)
{
    const QString pasta = QFileInfo(modelos.value(0)).absolutePath() + u'/';
    QDir().mkpath(pasta);
    danfe.SetPathPDF(pasta);
    danfe.SetFastFile(modelos.value(0));
    danfe.SetFastFileEvento(modelos.value(1));
    danfe.SetFastFileInutilizacao(modelos.value(2));
    danfe.PosCanhoto = prCabecalho;
    danfe.ImprimeValor = iuComercial;
    danfe.ExibeDadosDocReferenciados = true;
    danfe.QuebraLinhaEmDetalhamentos = true;
    danfe.PosCanhotoLayout = prlPadrao;
    if (!ligado)
        return;
    ligado->ImprimeCodigoEan = true;
    ligado->NFeCancelada = false;
    ligado->MargemInferior = 0;
    ligado->MargemSuperior = 0;
    ligado->MargemEsquerda = 0;
    ligado->MargemDireita = 0;
    ligado->CasasDecimais.Formato = tdetInteger;
    ligado->CasasDecimais.SetqCom(3);
    ligado->CasasDecimais.SetvUnCom(2);
    ligado->CasasDecimais.MaskqCom = QStringLiteral("#,###,##0.00########");
    ligado->CasasDecimais.MaskvUnCom = QStringLiteral("#,###,##0.00########");
}
} // namespace danfe
