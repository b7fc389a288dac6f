#include "app/Startup.h"

#include "app/Entrada.h"
#include "app/Registro.h"
#include "app/VelquorApplication.h"
#include "app/frm_ConfigBD.h"
#include "catalog/Registro.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "core/Registro.h"
#include "finance/Registro.h"
#include "fiscal/Registro.h"
#include "invoicing/gestao/Registro.h"
#include "invoicing/issuing/Registro.h"
#include "pos/Registro.h"
#include "pricing/Registro.h"
#include "purchasing/Registro.h"
#include "receipt/Registro.h"
#include "registries/Registro.h"
#include "reports/Registro.h"
#include "sales/Registro.h"
#include "sped/geracao/Registro.h"
#include "stock/Registro.h"

#include <QApplication>
#include <memory>

namespace startup
{
void registraJanelas()
{
    core::registraJanelas();
    registries::registraJanelas();
    catalog::registraJanelas();
    receipt::registraJanelas();
    pricing::registraJanelas();
    pos::registraJanelas();
    finance::registraJanelas();
    stock::registraJanelas();
    fiscal::registraJanelas();
    sped::geracao::registraJanelas();
    sales::registraJanelas();
    purchasing::registraJanelas();
    reports::registraJanelas();
    nfe::gestao::registraJanelas();
    nfe::issuing::registraJanelas();
    app::registraJanelas();
}

int run(QApplication &app)
{
    registraJanelas();

    // The session the login fills and the configuration, for the program's life.
    SessaoUsuario sessao;
    ConfiguracaoPrograma configuracao;
    auto dataModulo = std::make_unique<TDataModulo1>(sessao, configuracao);
    // The report data module reads the same configuration file for its own connection.
    auto dataModuleR = std::make_unique<TDataModule1R>();
    // What every window is handed, from the login on.
    const janelas::Meios meios = janelas::meiosDe(*dataModulo, dataModuleR.get());
    // The entry window is the main form: closing it ends the program.
    auto entrada = std::make_unique<TFormEntrada>(nullptr, meios);

    dataModulo->onMissingConfig = [&entrada, dados = dataModulo.get()]
    { entrada->configGravada = TfrmConfigBD::Executa(*dados); };
    dataModulo->DataModuleCreate();

    dataModuleR->usaSessao(sessao);
    dataModuleR->DataModuleCreate();

    auto *aplicacao = qobject_cast<VelquorApplication *>(&app);
    if (aplicacao)
        aplicacao->usaMeios(&meios);

    entrada->show();
    const int rc = app.exec();

    entrada.reset();
    if (aplicacao)
        aplicacao->usaMeios(nullptr);
    dataModuleR.reset();
    dataModulo.reset();
    return rc;
}
} // namespace startup
