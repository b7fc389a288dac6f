#pragma once

#include "core/Data_Modulo1.h"
#include "core/janelas/PassoBanco.h"

#include <QString>

// The registry windows open and close the shared connection around each step; no data module, no connection.
namespace registros
{
inline bool conecta()
{
    return DataModulo1 && DataModulo1->Conecta();
}

inline void desconecta()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
}

// What a window says when it finds no connection.
inline const QString SemConexao = QStringLiteral("Sem Conexão com Banco de Dados");
inline const QString TituloConexao = QStringLiteral("Conexão com Banco");

// A reading that could not be made: that message under that title, nothing logged, the connection kept.
inline janelas::Falha semLeitura()
{
    return {.local = {}, .texto = SemConexao, .titulo = TituloConexao, .registra = false, .desconecta = false};
}
} // namespace registros
