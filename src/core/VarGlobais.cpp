#include "core/VarGlobais.h"

void LimpaEstadoLogin()
{
    PublicIdUsuario = 0;
    PublicNomeUsuario.clear();
    Public_Login.clear();
    PublicTipoUsuario.clear();
    PublicId_perfil_fk.clear();
    PublicIdLoja = 0;
    vetLojasT.clear();
    vetLojas.clear();
    Public_Lojas.clear();
    PublicQtLojas = 0;
    Public_NumLojas = 0;
    PublicQtLjUsu = 0;
    Public_Global_AutorizaPagto = QStringLiteral(" ");
    Public_Matriz_Prod.clear();
    Public_Matriz_Marca.clear();
    pFusoHorario.clear();
    PublicComponentes.clear();
    Public_Leitura_Versao.clear();
    Publico_Mensagem.clear();
    vetCupom.clear();
    Public_Revisao_Fiscal.clear();
    pTabela.clear();
    Public_Matriz_Alt.clear();
    PublicLogComplementar.clear();
    pTabelaTrab.clear();
    Public_Matriz_Trab.clear();
    Public_Tabela.clear();
    PublicTrab.clear();
    Lista.clear();
    public_idProduto = 0;
    PublicTrab2.clear();
    Public_VendaPadrao = {};
    Public_CustoOperacional = {};
    PublicLoja.clear();
}
