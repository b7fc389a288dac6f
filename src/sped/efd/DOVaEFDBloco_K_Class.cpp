/*
 * Checks and writes the production and stock registers of block K. Control runs from WriteFilhos
 * through K010 and K100 down to the deepest child: each list writer hands lista its field table,
 * its counter, a check and a callback for the children. The dates of K100 bound many of the checks
 * below it, and are themselves held against register 0000. Layout version, period and the layout
 * type in K010 decide on columns, decimals and which lists appear. Lines add up in QTD_LIN_K,
 * records in one counter per register.
 */
#include "sped/efd/DOVaEFDBloco_K_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"

#include <string_view>

namespace efd
{
using sped::Campo;

namespace
{
// Quantities of K210 to K302 carry three decimals before layout "013" and six from it.
constexpr int kSeisDecimais = vlVersao112;
// Applies to QTD_DEST of K220, on top of the layout limit that picks its decimals.
constexpr int kQtdDest2018 = 20180101;

// The half of a quantity column for the older layouts. It is listed together with qtd6 for the
// same field, and as both use kSeisDecimais as their limit, just one of the two applies to a given
// layout. As obrig is a string_view, the comparison with "O" looks at the text and not at a
// pointer; any other value gives the optional form.
template <class R>
Campo<R> qtd3(const char *nome, std::string_view obrig, double R::*g, bool nulo = false)
{
    return Campo<R>::dec(nome, obrig == "O" ? "N - 03 O" : "N - 03 OC", g, 3, nulo).ateVersao(kSeisDecimais);
}

// The half for the newer layouts. Name, field and obrig must match those of the qtd3 entry beside
// it, or the column would change its meaning at the switch of layout.
template <class R>
Campo<R> qtd6(const char *nome, std::string_view obrig, double R::*g, bool nulo = false)
{
    return Campo<R>::dec(nome, obrig == "O" ? "N - 06 O" : "N - 06 OC", g, 6, nulo).desdeVersao(kSeisDecimais);
}

// clang-format off
using K010 = Campo<TRegistroK010>;
// The column is called IND_TP_LEIAUTE while the struct's field is IND_TIPO_LEIAUTE; the number
// behind the enumerator is what gets written.
const K010 kK010[] = {
    K010::inteiro("IND_TP_LEIAUTE", "C 001* - O", +[](const TRegistroK010 &r) { return qint64(r.IND_TIPO_LEIAUTE); }),
};

using K100 = Campo<TRegistroK100>;
const K100 kK100[] = {
    K100::data("DT_INI", "N 008* - O", &TRegistroK100::DT_INI, true),
    K100::data("DT_FIN", "N 008* - O", &TRegistroK100::DT_FIN, true),
};

using K200 = Campo<TRegistroK200>;
// QTD uses dec directly rather than the qtd3 and qtd6 pair, so it keeps three decimals in every
// layout.
const K200 kK200[] = {
    K200::data("DT_EST", "N 008* - O", &TRegistroK200::DT_EST, true),
    K200::txt("COD_ITEM", "C 060 - O", &TRegistroK200::COD_ITEM),
    K200::dec("QTD", "N - 03 O", &TRegistroK200::QTD, 3),
    K200::inteiro("IND_EST", "C 001 - O", +[](const TRegistroK200 &r) { return qint64(r.IND_EST); }),
    K200::txt("COD_PART", "C 060 - OC", &TRegistroK200::COD_PART),
};

using K210 = Campo<TRegistroK210>;
const K210 kK210[] = {
    K210::data("DT_INI_OS", "N 008* - OC", &TRegistroK210::DT_INI_OS, true),
    K210::data("DT_FIN_OS", "N 008* - OC", &TRegistroK210::DT_FIN_OS, true),
    K210::txt("COD_DOC_OS", "C 030 - OC", &TRegistroK210::COD_DOC_OS),
    K210::txt("COD_ITEM_ORI", "C 060 - O", &TRegistroK210::COD_ITEM_ORI),
    qtd3("QTD_ORI", "O", &TRegistroK210::QTD_ORI),
    qtd6("QTD_ORI", "O", &TRegistroK210::QTD_ORI),
};

using K215 = Campo<TRegistroK215>;
const K215 kK215[] = {
    K215::txt("COD_ITEM_DES", "C 060 - O", &TRegistroK215::COD_ITEM_DES),
    qtd3("QTD_DES", "O", &TRegistroK215::QTD_DES),
    qtd6("QTD_DES", "O", &TRegistroK215::QTD_DES),
};

// The register's QTD is the layout's QTD_ORI.
using K220 = Campo<TRegistroK220>;
// Two independent limits meet in QTD_DEST: the layout picks three or six decimals, and the period
// decides whether the column is there at all. A 2017 period therefore ends with QTD_ORI.
const K220 kK220[] = {
    K220::data("DT_MOV", "N 008* - O", &TRegistroK220::DT_MOV, true),
    K220::txt("COD_ITEM_ORI", "C 060 - O", &TRegistroK220::COD_ITEM_ORI),
    K220::txt("COD_ITEM_DEST", "C 060 - O", &TRegistroK220::COD_ITEM_DEST),
    qtd3("QTD_ORI", "O", &TRegistroK220::QTD),
    qtd6("QTD_ORI", "O", &TRegistroK220::QTD),
    qtd3("QTD_DEST", "O", &TRegistroK220::QTD_DEST).desdeData(kQtdDest2018),
    qtd6("QTD_DEST", "O", &TRegistroK220::QTD_DEST).desdeData(kQtdDest2018),
};

using K230 = Campo<TRegistroK230>;
const K230 kK230[] = {
    K230::data("DT_INI_OP", "N 008* - OC", &TRegistroK230::DT_INI_OP, true),
    K230::data("DT_FIN_OP", "N 008* - OC", &TRegistroK230::DT_FIN_OP, true),
    K230::txt("COD_DOC_OP", "C 030 - OC", &TRegistroK230::COD_DOC_OP),
    K230::txt("COD_ITEM", "C 060 - O", &TRegistroK230::COD_ITEM),
    qtd3("QTD_ENC", "O", &TRegistroK230::QTD_ENC),
    qtd6("QTD_ENC", "O", &TRegistroK230::QTD_ENC),
};

using K235 = Campo<TRegistroK235>;
const K235 kK235[] = {
    K235::data("DT_SAIDA", "N 008* - O", &TRegistroK235::DT_SAIDA, true),
    K235::txt("COD_ITEM", "C 060 - O", &TRegistroK235::COD_ITEM),
    qtd3("QTD", "O", &TRegistroK235::QTD),
    qtd6("QTD", "O", &TRegistroK235::QTD),
    K235::txt("COD_INS_SUBST", "C 060 - OC", &TRegistroK235::COD_INS_SUBST),
};

using K250 = Campo<TRegistroK250>;
const K250 kK250[] = {
    K250::data("DT_PROD", "N 008* - O", &TRegistroK250::DT_PROD, true),
    K250::txt("COD_ITEM", "C 060 - O", &TRegistroK250::COD_ITEM),
    qtd3("QTD", "O", &TRegistroK250::QTD),
    qtd6("QTD", "O", &TRegistroK250::QTD),
};

using K255 = Campo<TRegistroK255>;
const K255 kK255[] = {
    K255::data("DT_CONS", "N 008* - O", &TRegistroK255::DT_CONS, true),
    K255::txt("COD_ITEM", "C 060 - O", &TRegistroK255::COD_ITEM),
    qtd3("QTD", "O", &TRegistroK255::QTD),
    qtd6("QTD", "O", &TRegistroK255::QTD),
    K255::txt("COD_INS_SUBST", "C 060 - OC", &TRegistroK255::COD_INS_SUBST),
};

using K260 = Campo<TRegistroK260>;
// QTD_SAIDA is mandatory, while DT_RET and QTD_RET are optional: an item may have gone out without
// having come back.
const K260 kK260[] = {
    K260::txt("COD_OP_OS", "C 030 - OC", &TRegistroK260::COD_OP_OS),
    K260::txt("COD_ITEM", "C 060 - O", &TRegistroK260::COD_ITEM),
    K260::data("DT_SAIDA", "N 008* - O", &TRegistroK260::DT_SAIDA, true),
    qtd3("QTD_SAIDA", "O", &TRegistroK260::QTD_SAIDA),
    qtd6("QTD_SAIDA", "O", &TRegistroK260::QTD_SAIDA),
    K260::data("DT_RET", "N 008* - OC", &TRegistroK260::DT_RET, true),
    qtd3("QTD_RET", "OC", &TRegistroK260::QTD_RET),
    qtd6("QTD_RET", "OC", &TRegistroK260::QTD_RET),
};

using K265 = Campo<TRegistroK265>;
const K265 kK265[] = {
    K265::txt("COD_ITEM", "C 060 - O", &TRegistroK265::COD_ITEM),
    qtd3("QTD_CONS", "OC", &TRegistroK265::QTD_CONS),
    qtd6("QTD_CONS", "OC", &TRegistroK265::QTD_CONS),
    qtd3("QTD_RET", "OC", &TRegistroK265::QTD_RET),
    qtd6("QTD_RET", "OC", &TRegistroK265::QTD_RET),
};

using K270 = Campo<TRegistroK270>;
// The correction quantities pass true as the last argument of qtd3 and qtd6, unlike the other
// quantities that use this pair. Both entries of a pair must agree on it.
const K270 kK270[] = {
    K270::data("DT_INI_AP", "N 008* - OC", &TRegistroK270::DT_INI_AP, true),
    K270::data("DT_FIN_AP", "N 008* - OC", &TRegistroK270::DT_FIN_AP, true),
    K270::txt("COD_OP_OS", "C 030 - OC", &TRegistroK270::COD_OP_OS),
    K270::txt("COD_ITEM", "C 060 - O", &TRegistroK270::COD_ITEM),
    qtd3("QTD_COR_POS", "OC", &TRegistroK270::QTD_COR_POS, true),
    qtd6("QTD_COR_POS", "OC", &TRegistroK270::QTD_COR_POS, true),
    qtd3("QTD_COR_NEG", "OC", &TRegistroK270::QTD_COR_NEG, true),
    qtd6("QTD_COR_NEG", "OC", &TRegistroK270::QTD_COR_NEG, true),
    K270::txt("ORIGEM", "C 001 - O", &TRegistroK270::ORIGEM),
};

using K275 = Campo<TRegistroK275>;
const K275 kK275[] = {
    K275::txt("COD_ITEM", "C 060 - O", &TRegistroK275::COD_ITEM),
    qtd3("QTD_COR_POS", "OC", &TRegistroK275::QTD_COR_POS, true),
    qtd6("QTD_COR_POS", "OC", &TRegistroK275::QTD_COR_POS, true),
    qtd3("QTD_COR_NEG", "OC", &TRegistroK275::QTD_COR_NEG, true),
    qtd6("QTD_COR_NEG", "OC", &TRegistroK275::QTD_COR_NEG, true),
    K275::txt("COD_INS_SUBST", "C 060 - OC", &TRegistroK275::COD_INS_SUBST),
};

// Corrected stock positions keep three decimals whatever the layout, as K200 does.
using K280 = Campo<TRegistroK280>;
const K280 kK280[] = {
    K280::data("DT_EST", "N 008* - O", &TRegistroK280::DT_EST, true),
    K280::txt("COD_ITEM", "C 060 - O", &TRegistroK280::COD_ITEM),
    K280::dec("QTD_COR_POS", "N - 03 OC", &TRegistroK280::QTD_COR_POS, 3, true),
    K280::dec("QTD_COR_NEG", "N - 03 OC", &TRegistroK280::QTD_COR_NEG, 3, true),
    K280::inteiro("IND_EST", "C 001 - O", +[](const TRegistroK280 &r) { return qint64(r.IND_EST); }),
    K280::txt("COD_PART", "C 060 - OC", &TRegistroK280::COD_PART),
};

using K290 = Campo<TRegistroK290>;
const K290 kK290[] = {
    K290::data("DT_INI_OP", "N 008* - OC", &TRegistroK290::DT_INI_OP, true),
    K290::data("DT_FIN_OP", "N 008* - OC", &TRegistroK290::DT_FIN_OP, true),
    K290::txt("COD_DOC_OP", "C 030 - OC", &TRegistroK290::COD_DOC_OP),
};

// K291, K292, K301 and K302.
using KItem = Campo<TRegistroKItemQtd>;
// One table serves four registers because they share one struct; a column added here shows up in
// all of them.
const KItem kKItem[] = {
    KItem::txt("COD_ITEM", "C 060 - O", &TRegistroKItemQtd::COD_ITEM),
    qtd3("QTD", "O", &TRegistroKItemQtd::QTD),
    qtd6("QTD", "O", &TRegistroKItemQtd::QTD),
};

using K300 = Campo<TRegistroK300>;
const K300 kK300[] = {
    K300::data("DT_PROD", "N 008* - O", &TRegistroK300::DT_PROD, true),
};

// Used both to reset the counters and to look them up by code, so a new register needs an entry
// here. K010 has none, as it has no counter.
const std::pair<const char *, int TBloco_K::*> kContagemK[] = {
    {"K100", &TBloco_K::RegistroK100Count}, {"K200", &TBloco_K::RegistroK200Count},
    {"K210", &TBloco_K::RegistroK210Count}, {"K215", &TBloco_K::RegistroK215Count},
    {"K220", &TBloco_K::RegistroK220Count}, {"K230", &TBloco_K::RegistroK230Count},
    {"K235", &TBloco_K::RegistroK235Count}, {"K250", &TBloco_K::RegistroK250Count},
    {"K255", &TBloco_K::RegistroK255Count}, {"K260", &TBloco_K::RegistroK260Count},
    {"K265", &TBloco_K::RegistroK265Count}, {"K270", &TBloco_K::RegistroK270Count},
    {"K275", &TBloco_K::RegistroK275Count}, {"K280", &TBloco_K::RegistroK280Count},
    {"K290", &TBloco_K::RegistroK290Count}, {"K291", &TBloco_K::RegistroK291Count},
    {"K292", &TBloco_K::RegistroK292Count}, {"K300", &TBloco_K::RegistroK300Count},
    {"K301", &TBloco_K::RegistroK301Count}, {"K302", &TBloco_K::RegistroK302Count},
};
// clang-format on

// Most checks raise the base error; those of K210 the file's own.
void falhaK(bool condicao, const char *mensagem)
{
    // The messages hold accented letters in UTF-8, hence fromUtf8. The QString is built only when
    // the check fails.
    if (condicao)
        throw EDOVaSpedException(QString::fromUtf8(mensagem));
}

void falhaArquivoK(bool condicao, const char *mensagem)
{
    // Differs from falhaK only in the exception type, which callers may tell apart; keep the K210
    // checks on this one.
    if (condicao)
        throw EDOVaSPEDFiscalException(QString::fromUtf8(mensagem));
}

// Both limits belong to the period: with K100 from 20240101 to 20240131, those two days are inside
// and 20240201 is outside. An unset date sorts before every valid one, so it is outside any period
// that has a start date.
bool foraDoK100(const QDate &d, const TRegistroK100 &p)
{
    return d < p.DT_INI || d > p.DT_FIN;
}

// Shared by K220, K250 and K300, which all run the same period check.
const char *const kForaDoK100 =
    "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100";

// A production order (K230, K290): its start date and its code go together.
template <class R>
void checaOrdem(const R &r)
{
    // A code or an end date without a start date fails here, while an order with all three fields
    // blank passes both checks.
    falhaK(!r.DT_INI_OP.isValid() && (!r.COD_DOC_OP.isEmpty() || r.DT_FIN_OP.isValid()),
          "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
    // Start date and code without an end date pass, which leaves room for an order that is still
    // open.
    falhaK((r.DT_INI_OP.isValid() || r.DT_FIN_OP.isValid()) && r.COD_DOC_OP.isEmpty(),
          "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
}

void checaQtd(const TRegistroKItemQtd &r, const char *reg)
{
    // Written as a negated comparison so that NaN fails too, along with zero and negative values.
    // A quantity of 0.001 passes.
    if (!(r.QTD > 0))
        throw EDOVaSpedException(QStringLiteral("Não é admitida quantidade negativa, valor deve ser maior que zero, "
                                            "informado em QTD do Registro %1")
                                 .arg(QLatin1String(reg)));
}

// Stand in for a check or for children where a register has none, so that lista needs no special
// case.
constexpr auto semChecagemK = [](const auto &) {};
// Takes a non-const reference, as the real child writers do, because lista passes on the record
// itself.
constexpr auto semFilhosK = [](auto &) {};
}

// Common path of the list registers. Being a template defined in this source file, it can be used
// only from here, and its definition must come before the writers that call it.
template <class R, class List, class Checa, class Filhos>
void TBloco_K::lista(const char *reg, const List &list, sped::Campos<R> campos, int &contador, bool reduzida,
                     Checa checa, Filhos filhos)
{
    // Comes before everything else: a list left out is not checked, writes no line and adds to no
    // counter, so wrong data in it cannot stop the file. Its children are not reached either.
    if (reduzida && ValidacaoVersaoeLeiaute())
        return;
    // Taken once for the whole list, so all its lines are written under the same layout and
    // period.
    const sped::Contexto c = contexto();
    for (R &r : list)
    {
        // The check must run before the line is written, so that a record that fails leaves no
        // line of its own. The records before it have already been written by then.
        checa(r);
        escreveLinha(reg, r, campos, c);
        // The children follow their parent's line at once, before the next record of the list; the
        // file shows which parent they belong to by position alone.
        filhos(r);
        ++m_fecha->QTD_LIN_K;
    }
    // Adds rather than assigns, because the writer of a child register runs once per parent: two
    // K100 with 3 and 2 K200 give a count of 5. A check that throws skips this, so the count
    // covers complete lists only.
    contador += list.Count();
}

TBloco_K::TBloco_K()
{
    // Inside the constructor this resolves to this class's own override, which also resets the
    // counters.
    CriaRegistros();
}

TBloco_K::~TBloco_K()
{
    LiberaRegistros();
}

void TBloco_K::CriaRegistros()
{
    // The registers are created first, then the counts go back to zero; as lista only ever adds to
    // them, old counts would otherwise carry over into the next use.
    TBlocoEFDPadrao::CriaRegistros();
    zeraContadores(*this, kContagemK);
}

int TBloco_K::Contador(const QString &reg) const
{
    return contadorPorCodigo(*this, kContagemK, reg);
}

TDOVaIndTipoLeiaute TBloco_K::TipoLeiaute() const
{
    // Without an opening register the layout counts as complete, so no list is left out on that
    // ground.
    return m_abre ? m_abre->RegistroK010.IND_TIPO_LEIAUTE : itlCompleto;
}

// True means that the reduced lists are left out, not that the block passed a check. Layout "017"
// already writes K010, but the answer is still false there and all lists are written whatever the
// type.
bool TBloco_K::ValidacaoVersaoeLeiaute() const
{
    return contexto().versao >= vlVersao117 && TipoLeiaute() != itlCompleto;
}

void TBloco_K::WriteFilhos()
{
    // K010 must come before the first K100 line.
    WriteRegistroK010(*m_abre);
    WriteRegistroK100(*m_abre);
}

void TBloco_K::WriteRegistroK010(TRegistroK001 &r)
{
    // From layout "017"; block 9 counts it without a counter of the block.
    if (contexto().versao < vlVersao116)
        return;
    // K010 is a single record and does not go through lista, so its line has to be added to the
    // total by hand.
    escreveLinha<TRegistroK010>("K010", r.RegistroK010, kK010, contexto());
    ++m_fecha->QTD_LIN_K;
}

void TBloco_K::WriteRegistroK100(TRegistroK001 &r)
{
    const TRegistro0000 *r0 = Bloco_0 ? Bloco_0->Registro0000() : nullptr;
    // Without register 0000 both limits are unset dates. Since these sort before every valid date,
    // a K100 with its dates filled in is then refused.
    const QDate ini = r0 ? r0->DT_INI : QDate(), fin = r0 ? r0->DT_FIN : QDate();
    lista<TRegistroK100>(
        "K100", r.RegistroK100, kK100, RegistroK100Count, false,
        [&](const TRegistroK100 &k) {
            // The limits themselves are allowed: in a file for 20240101 to 20240131, a K100 may
            // start on the first day and end on the last.
            falhaK(k.DT_INI < ini || k.DT_INI > fin, "A data inicial está fora do periodo do EFD!");
            falhaK(k.DT_FIN < ini || k.DT_FIN > fin, "A data final está fora do periodo do EFD!");
        },
        [this](TRegistroK100 &k) {
            // These calls fix the order of the lines under a K100, by rising register number.
            WriteRegistroK200(k);
            WriteRegistroK210(k);
            WriteRegistroK220(k);
            WriteRegistroK230(k);
            WriteRegistroK250(k);
            WriteRegistroK260(k);
            WriteRegistroK270(k);
            WriteRegistroK280(k);
            WriteRegistroK290(k);
            WriteRegistroK300(k);
        });
}

void TBloco_K::WriteRegistroK200(TRegistroK100 &r)
{
    lista<TRegistroK200>(
        "K200", r.RegistroK200, kK200, RegistroK200Count, false,
        [&](const TRegistroK200 &k) {
            // The stock is that of the last day of the period, so even a date inside the period
            // fails: for a K100 ending on 20240131 only 20240131 passes.
            falhaK(k.DT_EST != r.DT_FIN, "A data do estoque deve ser igual à data final do período de apuração – "
                                        "campo DT_FIN do Registro K100");
            // COD_PART is trimmed first, so a code made up of blanks counts as missing.
            falhaK(k.IND_EST != estPropInformantePoder && k.COD_PART.trimmed().isEmpty(),
                  "O campo COD_PART será obrigatório conforme informação do campo IND_EST");
        },
        semFilhosK);
}

void TBloco_K::WriteRegistroK210(TRegistroK100 &r)
{
    lista<TRegistroK210>(
        "K210", r.RegistroK210, kK210, RegistroK210Count, true,
        [&](const TRegistroK210 &k) {
            // The code decides which checks apply. Without it the first two let through only a
            // record whose dates are both unset, and the two period checks are skipped.
            const bool comOS = !k.COD_DOC_OS.isEmpty();
            falhaArquivoK(!k.DT_INI_OS.isValid() && (comOS || k.DT_FIN_OS.isValid()),
                         "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS");
            falhaArquivoK(k.DT_INI_OS.isValid() && !comOS,
                         "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.");
            // Only the end of the K100 period limits the start date, so an order may have begun in
            // an earlier period.
            falhaArquivoK(comOS && k.DT_INI_OS > r.DT_FIN,
                         "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.");
            falhaArquivoK(comOS && foraDoK100(k.DT_FIN_OS, r),
                         "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100");
            // An unset end date comes before any start date.
            falhaArquivoK(k.DT_FIN_OS < k.DT_INI_OS, "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS");
        },
        [this](TRegistroK210 &k) { WriteRegistroK215(k); });
}

// K210 and K215 are both left out by the reduced layout, so a K215 can never appear without its
// parent.
void TBloco_K::WriteRegistroK215(TRegistroK210 &r)
{
    lista<TRegistroK215>("K215", r.RegistroK215, kK215, RegistroK215Count, true, semChecagemK, semFilhosK);
}

void TBloco_K::WriteRegistroK220(TRegistroK100 &r)
{
    // Unlike the K200 position, a movement may fall on any day of the K100 period, first and last
    // included.
    lista<TRegistroK220>(
        "K220", r.RegistroK220, kK220, RegistroK220Count, false,
        [&](const TRegistroK220 &k) { falhaK(foraDoK100(k.DT_MOV, r), kForaDoK100); }, semFilhosK);
}

void TBloco_K::WriteRegistroK230(TRegistroK100 &r)
{
    // K230 stays in the reduced layout and only its K235 children drop out, hence false here and
    // true in their writer.
    lista<TRegistroK230>("K230", r.RegistroK230, kK230, RegistroK230Count, false, checaOrdem<TRegistroK230>,
                         [this](TRegistroK230 &k) { WriteRegistroK235(k); });
}

void TBloco_K::WriteRegistroK235(TRegistroK230 &r)
{
    lista<TRegistroK235>(
        "K235", r.RegistroK235, kK235, RegistroK235Count, true,
        [&](const TRegistroK235 &k) {
            // Compares with the parent order, not with K100. The day the production starts is
            // allowed, and an order without a start date sets no lower limit, as an unset date
            // comes before any valid one.
            falhaK(k.DT_SAIDA < r.DT_INI_OP, "A data de saída deve ser igual ou posterior ao início da produção, "
                                            "informado em DT_INI_OP do Registro K230");
        },
        semFilhosK);
}

void TBloco_K::WriteRegistroK250(TRegistroK100 &r)
{
    // K250 is written in both layout types; its K255 children only where the layout is not
    // reduced.
    lista<TRegistroK250>(
        "K250", r.RegistroK250, kK250, RegistroK250Count, false,
        [&](const TRegistroK250 &k) { falhaK(foraDoK100(k.DT_PROD, r), kForaDoK100); },
        [this](TRegistroK250 &k) { WriteRegistroK255(k); });
}

void TBloco_K::WriteRegistroK255(TRegistroK250 &r)
{
    lista<TRegistroK255>("K255", r.RegistroK255, kK255, RegistroK255Count, true, semChecagemK, semFilhosK);
}

void TBloco_K::WriteRegistroK260(TRegistroK100 &r)
{
    lista<TRegistroK260>(
        "K260", r.RegistroK260, kK260, RegistroK260Count, true,
        [&](const TRegistroK260 &k) {
            // There is no lower limit: an item may have gone out before the K100 period began, but
            // not after it ended.
            falhaK(k.DT_SAIDA > r.DT_FIN, "A data de saída deve ser menor ou igual a DT_FIN do Registro K100");
        },
        [this](TRegistroK260 &k) { WriteRegistroK265(k); });
}

void TBloco_K::WriteRegistroK265(TRegistroK260 &r)
{
    lista<TRegistroK265>("K265", r.RegistroK265, kK265, RegistroK265Count, true, semChecagemK, semFilhosK);
}

void TBloco_K::WriteRegistroK270(TRegistroK100 &r)
{
    // No check looks at the dates of K270. The reduced layout keeps these corrections but drops
    // the K275 lines below them.
    lista<TRegistroK270>("K270", r.RegistroK270, kK270, RegistroK270Count, false, semChecagemK,
                         [this](TRegistroK270 &k) { WriteRegistroK275(k); });
}

void TBloco_K::WriteRegistroK275(TRegistroK270 &r)
{
    lista<TRegistroK275>("K275", r.RegistroK275, kK275, RegistroK275Count, true, semChecagemK, semFilhosK);
}

void TBloco_K::WriteRegistroK280(TRegistroK100 &r)
{
    lista<TRegistroK280>(
        "K280", r.RegistroK280, kK280, RegistroK280Count, false,
        [&](const TRegistroK280 &k) {
            // The first day of the period is already too late: for a K100 starting on 20240101,
            // 20231231 passes and 20240101 fails.
            falhaK(k.DT_EST >= r.DT_INI, "A data do estoque que está sendo corrigido deve ser anterior à data "
                                        "informada no campo DT_INI do Registro K100");
        },
        semFilhosK);
}

void TBloco_K::WriteRegistroK290(TRegistroK100 &r)
{
    // Shares the order check with K230, which works because both structs use the same names for
    // the two dates and the code.
    lista<TRegistroK290>("K290", r.RegistroK290, kK290, RegistroK290Count, false, checaOrdem<TRegistroK290>,
                         [this](TRegistroK290 &k) {
                             // All K291 lines of an order come before its first K292. In the
                             // reduced layout only the K291 remain.
                             WriteRegistroK291(k);
                             WriteRegistroK292(k);
                         });
}

void TBloco_K::WriteRegistroK291(TRegistroK290 &r)
{
    // The struct is the same for four registers and does not know its own code, so the check is
    // given "K291" to name it in the message.
    lista<TRegistroKItemQtd>(
        "K291", r.RegistroK291, kKItem, RegistroK291Count, false,
        [](const TRegistroKItemQtd &k) { checaQtd(k, "K291"); }, semFilhosK);
}

void TBloco_K::WriteRegistroK292(TRegistroK290 &r)
{
    // Same table and check as K291; what differs is the true, which leaves the list out of the
    // reduced layout.
    lista<TRegistroKItemQtd>(
        "K292", r.RegistroK292, kKItem, RegistroK292Count, true,
        [](const TRegistroKItemQtd &k) { checaQtd(k, "K292"); }, semFilhosK);
}

void TBloco_K::WriteRegistroK300(TRegistroK100 &r)
{
    lista<TRegistroK300>(
        "K300", r.RegistroK300, kK300, RegistroK300Count, false,
        [&](const TRegistroK300 &k) { falhaK(foraDoK100(k.DT_PROD, r), kForaDoK100); },
        [this](TRegistroK300 &k) {
            // As with K290, the first child list is always written and the second only outside the
            // reduced layout.
            WriteRegistroK301(k);
            WriteRegistroK302(k);
        });
}

void TBloco_K::WriteRegistroK301(TRegistroK300 &r)
{
    // Both child lists of K300 need quantities above zero, but no date check, as the date is held
    // by K300.
    lista<TRegistroKItemQtd>(
        "K301", r.RegistroK301, kKItem, RegistroK301Count, false,
        [](const TRegistroKItemQtd &k) { checaQtd(k, "K301"); }, semFilhosK);
}

void TBloco_K::WriteRegistroK302(TRegistroK300 &r)
{
    lista<TRegistroKItemQtd>(
        "K302", r.RegistroK302, kKItem, RegistroK302Count, true,
        [](const TRegistroKItemQtd &k) { checaQtd(k, "K302"); }, semFilhosK);
}

std::vector<sped::Tabela> TBloco_K::Tabelas()
{
    using sped::tabela;
    // Includes K010, which the counter table lacks, and lists kKItem once under each of the four
    // codes that share it. A new register has to be added here as well as to kContagemK.
    return {tabela("K010", kK010), tabela("K100", kK100), tabela("K200", kK200), tabela("K210", kK210),
            tabela("K215", kK215), tabela("K220", kK220), tabela("K230", kK230), tabela("K235", kK235),
            tabela("K250", kK250), tabela("K255", kK255), tabela("K260", kK260), tabela("K265", kK265),
            tabela("K270", kK270), tabela("K275", kK275), tabela("K280", kK280), tabela("K290", kK290),
            tabela("K291", kKItem), tabela("K292", kKItem), tabela("K300", kK300), tabela("K301", kKItem),
            tabela("K302", kKItem)};
}
}
