#pragma once

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QWidget;
class TRadioGroup;

namespace inclusao
{
// The "Dados Depósito" page of the single-store product windows: gondola, shelf, pallet, storage and location of
// the product in the store.
struct ControlesDeposito
{
    QLineEdit *edt_DescGondola1 = nullptr, *edt_CompGondola = nullptr, *edt_AltGondola = nullptr,
              *edt_LargGondola = nullptr, *edt_AndarGondola = nullptr, *edt_QtdGondola = nullptr,
              *edt_QtdMinimaGondola = nullptr, *edt_CompPrateleira = nullptr, *edt_AlturaPrateleira = nullptr,
              *edt_LarguraPrateleira = nullptr, *edt_QtdBase = nullptr, *edt_Altura = nullptr,
              *edt_TotalPalet = nullptr, *edt_PesoPalet = nullptr, *edt_TempMaxima = nullptr,
              *edt_TempMinima = nullptr, *edt_VidaUtil = nullptr, *edt_Empilhamento = nullptr, *edt_Rua = nullptr,
              *edt_Predio = nullptr, *edt_Nivel = nullptr;
    TRadioGroup *RadioGroup1 = nullptr, *Rd_Lado = nullptr;
    QCheckBox *Ck_Perecivel = nullptr, *Ck_Fragil = nullptr;

    // Builds the page's controls and their layout.
    QWidget *paginaDeposito();
    // The page as the new product's store row carries it: localizacao to lado, in the row's order; an empty
    // entry is a control left empty.
    QStringList camposLoja() const;
};
} // namespace inclusao
