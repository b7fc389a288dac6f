/*
 * Common pieces of the register windows: failure texts, the connection check with its notice, and
 * the recipe by which a ListaCrud runs a list. lista reads nothing itself; it only fills in a
 * Forma whose callbacks connect, read, show the first row and clean up when they are called.
 */
#include "sales/comum/JanelasVendas.h"

#include "core/Meios.h"
#include "core/janelas/Crud_PadraoGrid.h"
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

janelas::ListaCrud::Forma vendas::lista(TCrudPadraoGrid &janela, std::function<QList<QStringList>()> le,
                                        std::function<void()> larga)
{
    // The callbacks hold janela by reference, so the window must outlive the returned Forma.
    return {.le = std::move(le),
            .falha = leituraFalhou(QStringLiteral("Grd")),
            .linhas = 7,
            .sobra = true,
            .grade = janela.StringGrid,
            .aCadaExibicao = true,
            .desconectaAposLer = false,
            .conecta = [&janela] { return conecta(&janela); },
            .acesso = janelas::ListaCrud::peloMenu,
            .aposAcesso = [&janela] { primeiraLinha(janela); },
            .aoFechar =
                [&janela, larga = std::move(larga)]
            {
                // The data unit lets go before the connection it may be using is dropped.
                larga();
                janela.meios().banco.Desconecta();
            }};
}

void vendas::primeiraLinha(TCrudPadraoGrid &janela)
{
    // Nothing here checks that row 1 holds an entry, so Transfere may meet a blank row.
    janela.Public_Chave = 1;
    janela.StringGrid->setRow(1);
    janela.Transfere();
}
