#include "sales/comum/JanelasVendas.h"

#include "core/Crud_PadraoGrid.h"
#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

janelas::Falha vendas::soMensagem(const QString &texto, const QString &titulo)
{
    return {.local = {}, .texto = texto, .titulo = titulo, .registra = false, .desconecta = false};
}

janelas::Falha vendas::leituraFalhou(const QString &tag)
{
    return soMensagem(QStringLiteral("Erro de Leitura 2 ") + tag +
                      QStringLiteral(" Cheque a Internet/Firewall, por Favor"));
}

janelas::Falha vendas::semConexao()
{
    return soMensagem(janelas::SemConexaoBanco);
}

bool vendas::conecta(TFormBase *janela)
{
    if (!janelas::conecta(janela))
    {
        janelas::avisaSemConexao(janela);
        return false;
    }
    return true;
}

void vendas::preencheGrade(StringGrid &grade, const QList<QStringList> &linhas)
{
    TFuncGerais::LimpaGrid(grade, 7);
    grade.setRowCount(int(linhas.size()) + 7);
    for (int i = 0; i < linhas.size(); ++i)
        grade.setRows(i + 1, linhas[i]);
}

void vendas::linhaClicada(TCrudPadraoGrid &janela)
{
    if (janela.StringGrid->Row() < 1)
        return;
    janela.Public_Chave = janela.StringGrid->Row();
    janela.Transfere();
}
