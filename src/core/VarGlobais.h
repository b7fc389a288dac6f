#pragma once

#include "platform/sys/Money.h"

#include <QString>

// Process-wide values of the central data module: set at start-up, read everywhere.
inline QString Public_DirExe;              // program folder with a trailing "/"
inline QString Public_VERSAOINI;           // version written to the configuration file
inline QString Public_Versao;              // program version shown and compared by the update
inline QString Publico_Inf_Adic;           // database server address (the login's reachability test reads it)
inline QString Public_ServidorPDV;         // terminal exchange: write folder of the configuration file
inline QString Public_ServidorPDVLeitura;  // terminal exchange: read folder of the configuration file
inline QString Public_Regime;
inline int Public_NumLojas = 0;
inline QString Public_Global_AutorizaPagto = QStringLiteral(" ");

// Tax rates in percent read by the fiscal code.
inline Money pPisPresumido;
inline Money pPisReal;
inline Money pCofPresumido;
inline Money pCofReal;
inline Money Public_Fecp;

inline constexpr const char *VersaoPrograma = "01.001.259";
inline constexpr const char *ArquivoConfig = "Config_Velquor.Ini";
