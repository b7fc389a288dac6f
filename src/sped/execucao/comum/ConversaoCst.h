#pragma once

#include "sped/execucao/comum/RegistrosSped.h"

#include <QString>
#include <stdexcept>

// The buyer's view of a received item: the supplier's ICMS code and exit CFOP become an entry CST and CFOP, the
// supplier's PIS/COFINS code an entry code. Both runs convert the same way but for a few rules (GemeoSped).
namespace sped::geracao
{
// A code that must be a whole number is not one; the read stops with this text.
class CodigoInvalido : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Recodes the ICMS CST and the CFOP of an entry item and clears the ICMS values that give no credit. cCst is the
// code as stored with the note, ccred_icms the product's credit flag ("0": none), lCstSaida the product's own
// sale CST.
void Muda_Cst(GemeoSped gemeo, TReg_C170 &item, const QString &cCst, const QString &ccred_icms,
              const QString &lCstSaida);

// What the PIS/COFINS conversion reads of the run and of the note.
struct ContextoPis
{
    int p_Regime = 0;
    Money p_Pis, p_Cofins;
    QString cod_mod;
};

// Recodes the PIS/COFINS code of an entry item; lCst is the product's own PIS CST. pTem_Cred_Pis is set by the
// caller and may turn to "N" (or "S" for the utility bills of the EFD-Contribuições run). Throws CodigoInvalido.
void Muda_Cst_Pis(GemeoSped gemeo, TReg_C170 &item, const QString &lCst, QString &pTem_Cred_Pis,
                  const ContextoPis &contexto);

// An exit whose PIS/COFINS code says no contribution is due (04 single-phase, 05 substitution, whose contribution
// the substitute paid, 06 zero rate, 07 exempt, 08 not levied, 09 suspended) carries no base, rate or value, as
// block M counts it (M400/M800).
void semContribuicao(TReg_C170 &item);

// Whether an exit CFOP returns goods the store bought or received (x201, x202, x208 to x210, x410 to x413, x503,
// x553, x556, x660 to x662).
bool devolucaoDeCompra(const QString &cfop);

// A return of goods bought is no revenue: the EFD-Contribuições writes it as another exit (CST 49) without base,
// rate or value, and block M counts it neither as revenue (M210/M610) nor among the revenues without contribution;
// the item is marked (DEVOLUCAO) and the PIS/COFINS its note carries kept apart (PIS_DEVOLVIDO, COFINS_DEVOLVIDO).
void devolucaoSemContribuicao(TReg_C170 &item);

// The whole number of a code; throws CodigoInvalido.
int inteiroDoCodigo(const QString &codigo);
} // namespace sped::geracao
