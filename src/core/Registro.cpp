#include "core/Registro.h"

#include "core/FormRegistry.h"
#include "core/Tela_Login.h"
#include "core/frm_Aparencias.h"
#include "core/frm_Creditos.h"
#include "core/frm_Manutencao.h"
#include "core/lembretes/frm_LembretesCons.h"
#include "core/lembretes/frm_LembretesCons2.h"
#include "core/lembretes/frm_LembretesInc.h"
#include "core/logs/frm_Logs.h"
#include "core/logs/frm_RelErros.h"
#include "core/logs/frm_RelLogAlteracao.h"
#include "core/usuarios/frm_AltSenha.h"
#include "core/usuarios/frm_Componentes.h"
#include "core/usuarios/frm_PerfilAcessos.h"
#include "core/usuarios/frm_PerfilUsuario.h"
#include "core/usuarios/frm_Usuarios.h"
#include "core/usuarios/frm_UsuariosLojas.h"

namespace core
{
void registraJanelas()
{
    using forms::registra;
    registra<TfrmCreditos>(QStringLiteral("TfrmCreditos"));
    registra<TfrmManutencao>(QStringLiteral("TfrmManutencao"));
    registra<TTelaLogin>(QStringLiteral("TTelaLogin"));

    registra<TfrmUsuarios>(QStringLiteral("TfrmUsuarios"));
    registra<TfrmUsuariosLojas>(QStringLiteral("TfrmUsuariosLojas"));
    registra<TfrmPerfilUsuario>(QStringLiteral("TfrmPerfilUsuario"));
    registra<TfrmPerfilAcessos>(QStringLiteral("TfrmPerfilAcessos"));
    registra<TfrmComponentes>(QStringLiteral("TfrmComponentes"));
    registra<TfrmAltSenha>(QStringLiteral("TfrmAltSenha"));

    registra<TfrmAparencias>(QStringLiteral("TfrmAparencias"));
    registra<TfrmLembretesInc>(QStringLiteral("TfrmLembretesInc"));
    registra<TfrmLembretesCons>(QStringLiteral("TfrmLembretesCons"));
    registra<TfrmLembretesCons2>(QStringLiteral("TfrmLembretesCons2"));
    forms::registraComo<TfrmLogs>(QStringLiteral("TfrmLogErros"), logs::Log::Erros);
    registra<TfrmRelErros>(QStringLiteral("TfrmRelErros"));
    forms::registraComo<TfrmLogs>(QStringLiteral("TfrmLogAlteracoes"), logs::Log::Alteracoes);
    registra<TfrmRelLogAlteracao>(QStringLiteral("TfrmRelLogAlteracao"));
}
} // namespace core
