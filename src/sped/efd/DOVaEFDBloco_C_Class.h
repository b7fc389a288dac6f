/*
 * Holds block C as a tree of registers and turns it into lines. Callers grow the tree with the New
 * methods: each hangs its record under the last parent made, so parents come before children and a
 * record belongs to the branch opened most recently. The root comes from m_abre and the closing
 * record from m_fecha; the write pass walks down from the root, puts each parent's line before its
 * children's and adds to the public counters. C100 documents may leave memory early through
 * m_documentos, so a document should be filled before the next one is made.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_C.h"
#include "sped/efd/DOVaEFDBloco_C_Events.h"
#include "sped/txt/LinhasAdiantadas.h"
#include "sped/txt/SpedFields.h"

#include <memory>
#include <vector>

class QTemporaryFile;

namespace efd
{
// Block C of the EFD ICMS/IPI file: goods documents, consumer sales, fiscal printers, utility bills and electronic
// coupons.
class TBloco_C : public TBlocoEFDPadrao<TRegistroC001, TRegistroC990, &TRegistroC990::QTD_LIN_C, 'C'>,
                 public TEventsBloco_C,
                 public TChecksBloco_C
{
public:
    TBloco_C();
    ~TBloco_C() override;

    void CriaRegistros() override;

    // The block keeps ownership of both records: get() only lends the pointer, so a caller must
    // not delete it or use it after the block is gone.
    TRegistroC001 *RegistroC001() const { return m_abre.get(); }
    TRegistroC990 *RegistroC990() const { return m_fecha.get(); }
    // No record is made here: the block has a single C001, and calling this twice gives the same
    // pointer, so children added earlier stay in place.
    TRegistroC001 *RegistroC001New() { return RegistroC001(); }

    // Beyond DocumentosEmMemoria held documents, those held go to the side file first.
    TRegistroC100 *RegistroC100New();
    // c100() takes the last document, so a C101 made after a second C100 goes to the second one,
    // even when the caller still holds a pointer to the first.
    TRegistroC101 *RegistroC101New() { return c100()->RegistroC101.New(); }
    // ultimoPai is given the names of the child and of the parent it needs along with the list,
    // which the bare Last() in c100() does not get.
    TRegistroC105 *RegistroC105New() { return ultimoPai(m_abre->RegistroC100, "C105", "C100")->RegistroC105.New(); }
    TRegistroC110 *RegistroC110New() { return ultimoPai(m_abre->RegistroC100, "C110", "C100")->RegistroC110.New(); }
    // C111 to C116 need a C110 under the last C100 itself. With a C110 under document 1 and none
    // under document 2, a call made after document 2 was opened fails instead of reaching back to
    // document 1.
    TRegistroC111 *RegistroC111New() { return c110()->RegistroC111.New(); }
    TRegistroC112 *RegistroC112New() { return c110()->RegistroC112.New(); }
    TRegistroC113 *RegistroC113New() { return c110()->RegistroC113.New(); }
    TRegistroC114 *RegistroC114New() { return c110()->RegistroC114.New(); }
    TRegistroC115 *RegistroC115New() { return c110()->RegistroC115.New(); }
    TRegistroC116 *RegistroC116New() { return c110()->RegistroC116.New(); }
    TRegistroC120 *RegistroC120New() { return c100()->RegistroC120.New(); }
    TRegistroC130 *RegistroC130New() { return c100()->RegistroC130.New(); }
    TRegistroC140 *RegistroC140New() { return c100()->RegistroC140.New(); }
    TRegistroC141 *RegistroC141New() { return c100()->RegistroC140.Last()->RegistroC141.New(); }
    TRegistroC160 *RegistroC160New() { return c100()->RegistroC160.New(); }
    TRegistroC165 *RegistroC165New() { return c100()->RegistroC165.New(); }
    TRegistroC170 *RegistroC170New() { return c100()->RegistroC170.New(); }
    // C171 to C181 go under the last item of the last document. An item's children have to be made
    // before the next C170, since none of these methods takes the item as an argument.
    TRegistroC171 *RegistroC171New() { return c170()->RegistroC171.New(); }
    TRegistroC172 *RegistroC172New() { return c170()->RegistroC172.New(); }
    TRegistroC173 *RegistroC173New() { return c170()->RegistroC173.New(); }
    TRegistroC174 *RegistroC174New() { return c170()->RegistroC174.New(); }
    TRegistroC175 *RegistroC175New() { return c170()->RegistroC175.New(); }
    TRegistroC176 *RegistroC176New() { return c170()->RegistroC176.New(); }
    TRegistroC177 *RegistroC177New() { return c170()->RegistroC177.New(); }
    TRegistroC178 *RegistroC178New() { return c170()->RegistroC178.New(); }
    TRegistroC179 *RegistroC179New() { return c170()->RegistroC179.New(); }
    TRegistroC180 *RegistroC180New() { return c170()->RegistroC180.New(); }
    TRegistroC181 *RegistroC181New() { return c170()->RegistroC181.New(); }
    // From C185 to C197 the records hang on the document again and not on an item, so it makes no
    // difference to the tree how their calls are mixed with the C170 calls.
    TRegistroC185 *RegistroC185New() { return c100()->RegistroC185.New(); }
    TRegistroC186 *RegistroC186New() { return c100()->RegistroC186.New(); }
    TRegistroC190 *RegistroC190New() { return c100()->RegistroC190.New(); }
    TRegistroC191 *RegistroC191New() { return c100()->RegistroC190.Last()->RegistroC191.New(); }
    TRegistroC195 *RegistroC195New() { return c100()->RegistroC195.New(); }
    TRegistroC197 *RegistroC197New() { return c100()->RegistroC195.Last()->RegistroC197.New(); }

    TRegistroC300 *RegistroC300New() { return m_abre->RegistroC300.New(); }
    // C310, C320, C321 and C330 test each parent level and throw a message that names the missing
    // register; C370, C380 and C390 leave it to Last() to fail on an empty list.
    TRegistroC310 *RegistroC310New();
    TRegistroC320 *RegistroC320New();
    TRegistroC321 *RegistroC321New();
    TRegistroC330 *RegistroC330New();
    TRegistroC350 *RegistroC350New() { return m_abre->RegistroC350.New(); }
    TRegistroC370 *RegistroC370New() { return m_abre->RegistroC350.Last()->RegistroC370.New(); }
    // Follows the last C350 and then that note's last C370. A note without items makes the second
    // Last() fail, even if an earlier note has items.
    TRegistroC380 *RegistroC380New() { return m_abre->RegistroC350.Last()->RegistroC370.Last()->RegistroC380.New(); }
    TRegistroC390 *RegistroC390New() { return m_abre->RegistroC350.Last()->RegistroC390.New(); }
    TRegistroC400 *RegistroC400New() { return m_abre->RegistroC400.New(); }
    TRegistroC405 *RegistroC405New() { return m_abre->RegistroC400.Last()->RegistroC405.New(); }
    // c405() goes from the last C400 to its last C405, so once a new printer is opened its first
    // C405 must be made before the methods that start from c405() can be used.
    TRegistroC410 *RegistroC410New() { return c405()->RegistroC410.New(); }
    TRegistroC420 *RegistroC420New() { return c405()->RegistroC420.New(); }
    TRegistroC425 *RegistroC425New() { return c405()->RegistroC420.Last()->RegistroC425.New(); }
    TRegistroC430 *RegistroC430New() { return c405()->RegistroC420.Last()->RegistroC425.Last()->RegistroC430.New(); }
    TRegistroC460 *RegistroC460New() { return c405()->RegistroC460.New(); }
    TRegistroC465 *RegistroC465New() { return c405()->RegistroC460.Last()->RegistroC465.New(); }
    // This method, registroC480New and registroC791New begin with a small letter, and callers have
    // to spell them that way.
    TRegistroC470 *registroC470New() { return c405()->RegistroC460.Last()->RegistroC470.New(); }
    TRegistroC480 *registroC480New() { return c405()->RegistroC460.Last()->RegistroC470.Last()->RegistroC480.New(); }
    TRegistroC490 *RegistroC490New() { return c405()->RegistroC490.New(); }
    // C495 hangs on C001, beside the C400 printers and not under one of them, so it needs no
    // earlier record.
    TRegistroC495 *RegistroC495New() { return m_abre->RegistroC495.New(); }
    TRegistroC500 *RegistroC500New() { return m_abre->RegistroC500.New(); }
    TRegistroC510 *RegistroC510New() { return m_abre->RegistroC500.Last()->RegistroC510.New(); }
    TRegistroC590 *RegistroC590New() { return m_abre->RegistroC500.Last()->RegistroC590.New(); }
    // C591 and C597 sit one level lower than the other children of a C500: the first needs a C590
    // and the second a C595, each under the last bill.
    TRegistroC591 *RegistroC591New() { return m_abre->RegistroC500.Last()->RegistroC590.Last()->RegistroC591.New(); }
    TRegistroC595 *RegistroC595New() { return m_abre->RegistroC500.Last()->RegistroC595.New(); }
    TRegistroC597 *RegistroC597New() { return m_abre->RegistroC500.Last()->RegistroC595.Last()->RegistroC597.New(); }
    TRegistroC600 *RegistroC600New() { return m_abre->RegistroC600.New(); }
    TRegistroC601 *RegistroC601New() { return m_abre->RegistroC600.Last()->RegistroC601.New(); }
    TRegistroC610 *RegistroC610New() { return m_abre->RegistroC600.Last()->RegistroC610.New(); }
    TRegistroC690 *RegistroC690New() { return m_abre->RegistroC600.Last()->RegistroC690.New(); }
    TRegistroC700 *RegistroC700New() { return m_abre->RegistroC700.New(); }
    TRegistroC790 *RegistroC790New() { return m_abre->RegistroC700.Last()->RegistroC790.New(); }
    TRegistroC791 *registroC791New() { return m_abre->RegistroC700.Last()->RegistroC790.Last()->RegistroC791.New(); }
    // C870 has no operation of its own: a caller appends to a C860's list; each C810 and C870 holds its C815/C880.
    TRegistroC800 *RegistroC800New() { return m_abre->RegistroC800.New(); }
    TRegistroC810 *RegistroC810New() { return m_abre->RegistroC800.Last()->RegistroC810.New(); }
    TRegistroC850 *RegistroC850New() { return m_abre->RegistroC800.Last()->RegistroC850.New(); }
    // C855 and C857 can be made for any period; it is the writer that leaves them out when the
    // layout is older than vlVersao116. The same goes for C895 and C897.
    TRegistroC855 *RegistroC855New() { return m_abre->RegistroC800.Last()->RegistroC855.New(); }
    TRegistroC857 *RegistroC857New() { return m_abre->RegistroC800.Last()->RegistroC855.Last()->RegistroC857.New(); }
    TRegistroC860 *RegistroC860New() { return m_abre->RegistroC860.New(); }
    TRegistroC890 *RegistroC890New() { return m_abre->RegistroC860.Last()->RegistroC890.New(); }
    TRegistroC895 *RegistroC895New() { return m_abre->RegistroC860.Last()->RegistroC895.New(); }
    TRegistroC897 *RegistroC897New() { return m_abre->RegistroC860.Last()->RegistroC895.Last()->RegistroC897.New(); }

    // C001 once (also over passes) and, while it carries data, the groups filled since the last pass.
    void WriteAbertura() override;
    // This method and the next are register-named ways into the opening and closing steps; both
    // just forward and add no work of their own.
    void WriteRegistroC001() { WriteAbertura(); }
    void WriteRegistroC990() { WriteFechamento(); }
    // Takes the register's name. A register without a counter of its own, as C815, has to be
    // answered from another one, in that case C810's.
    int Contador(const QString &reg) const override;

    // Documents (C100 with what hangs under it) held at most this many: when one more is made, those held are
    // written to a side file and freed, and the block's writing puts that file right after C001. Their counts,
    // warnings and text notes come out as if they had been written there. 0: every document stays until the file
    // is written.
    int DocumentosEmMemoria = 0;
    // The side file's folder, created when missing; empty: the system's temporary folder.
    QString PastaDocumentos;
    // Whether a C100 was made, held or already in the side file.
    bool TemDocumentos() const;

    // The field tables of the block's registers, for the layout checks (C100 has one per form of its line).
    static std::vector<sped::Tabela> Tabelas();

    int RegistroC100Count = 0, RegistroC101Count = 0, RegistroC105Count = 0, RegistroC110Count = 0,
        RegistroC111Count = 0, RegistroC112Count = 0, RegistroC113Count = 0, RegistroC114Count = 0,
        RegistroC115Count = 0, RegistroC116Count = 0, RegistroC120Count = 0, RegistroC130Count = 0,
        RegistroC140Count = 0, RegistroC141Count = 0, RegistroC160Count = 0, RegistroC165Count = 0,
        RegistroC170Count = 0, RegistroC171Count = 0, RegistroC172Count = 0, RegistroC173Count = 0,
        RegistroC174Count = 0, RegistroC175Count = 0, RegistroC176Count = 0, RegistroC177Count = 0,
        RegistroC178Count = 0, RegistroC179Count = 0, RegistroC180Count = 0, RegistroC181Count = 0,
        RegistroC185Count = 0, RegistroC186Count = 0, RegistroC190Count = 0, RegistroC191Count = 0,
        RegistroC195Count = 0, RegistroC197Count = 0;
    // Each writer adds the size of its list, and the lists directly under C001 are emptied only
    // afterwards. The sums thus run over parents and passes: two C300 with 3 and 4 C310 leave
    // RegistroC310Count at 7.
    int RegistroC300Count = 0, RegistroC310Count = 0, RegistroC320Count = 0, RegistroC321Count = 0,
        RegistroC330Count = 0, RegistroC350Count = 0, RegistroC370Count = 0, RegistroC380Count = 0,
        RegistroC390Count = 0, RegistroC400Count = 0, RegistroC405Count = 0, RegistroC410Count = 0,
        RegistroC420Count = 0, RegistroC425Count = 0, RegistroC430Count = 0, RegistroC460Count = 0,
        RegistroC465Count = 0, RegistroC470Count = 0, RegistroC480Count = 0, RegistroC490Count = 0,
        RegistroC495Count = 0;
    int RegistroC500Count = 0, RegistroC510Count = 0, RegistroC590Count = 0, RegistroC591Count = 0,
        RegistroC595Count = 0, RegistroC597Count = 0, RegistroC600Count = 0, RegistroC601Count = 0,
        RegistroC610Count = 0, RegistroC690Count = 0, RegistroC700Count = 0, RegistroC790Count = 0,
        RegistroC791Count = 0;
    // C815 goes with every C810 (its pair takes C810's count); C880 is written only when filled and counted alone.
    int RegistroC800Count = 0, RegistroC810Count = 0, RegistroC850Count = 0, RegistroC855Count = 0,
        RegistroC857Count = 0, RegistroC860Count = 0, RegistroC870Count = 0, RegistroC880Count = 0,
        RegistroC890Count = 0, RegistroC895Count = 0, RegistroC897Count = 0;

protected:
    void WriteFilhos() override;

    // The writers take the parent by non-const reference because writing changes the tree: the
    // groups after C100 are cleared once written, and a cancelled C800 first loses its PIS and
    // COFINS values.
    void WriteRegistroC100(TRegistroC001 &r);
    void WriteRegistroC101(TRegistroC100 &r);
    void WriteRegistroC105(TRegistroC100 &r);
    void WriteRegistroC110(TRegistroC100 &r);
    void WriteRegistroC111(TRegistroC110 &r);
    void WriteRegistroC112(TRegistroC110 &r);
    void WriteRegistroC113(TRegistroC110 &r);
    void WriteRegistroC114(TRegistroC110 &r);
    void WriteRegistroC115(TRegistroC110 &r);
    void WriteRegistroC116(TRegistroC110 &r);
    void WriteRegistroC120(TRegistroC100 &r);
    void WriteRegistroC130(TRegistroC100 &r);
    void WriteRegistroC140(TRegistroC100 &r);
    void WriteRegistroC141(TRegistroC140 &r);
    void WriteRegistroC160(TRegistroC100 &r);
    void WriteRegistroC165(TRegistroC100 &r);
    // The items of one document; a derived block may write them its own way.
    virtual void WriteRegistroC170(TRegistroC100 &r);
    void WriteRegistroC171(TRegistroC170 &r);
    void WriteRegistroC172(TRegistroC170 &r);
    void WriteRegistroC173(TRegistroC170 &r);
    void WriteRegistroC174(TRegistroC170 &r);
    void WriteRegistroC175(TRegistroC170 &r);
    void WriteRegistroC176(TRegistroC170 &r);
    void WriteRegistroC177(TRegistroC170 &r);
    void WriteRegistroC178(TRegistroC170 &r);
    void WriteRegistroC179(TRegistroC170 &r);
    // C180 and C181 are the two item-level writers that also get the document, so the caller must
    // pass the C100 that owns the item r.
    void WriteRegistroC180(TRegistroC100 &doc, TRegistroC170 &r);
    void WriteRegistroC181(TRegistroC100 &doc, TRegistroC170 &r);
    void WriteRegistroC185(TRegistroC100 &r);
    void WriteRegistroC186(TRegistroC100 &r);
    void WriteRegistroC190(TRegistroC100 &r);
    void WriteRegistroC191(TRegistroC190 &r);
    void WriteRegistroC195(TRegistroC100 &r);
    void WriteRegistroC197(TRegistroC195 &r);

    // From here on, writers with a TRegistroC001 parameter empty their list when done. The deeper
    // ones leave their lists alone, as those go away with the parent record.
    void WriteRegistroC300(TRegistroC001 &r);
    void WriteRegistroC310(TRegistroC300 &r);
    void WriteRegistroC320(TRegistroC300 &r);
    void WriteRegistroC321(TRegistroC320 &r);
    void WriteRegistroC330(TRegistroC321 &r);
    void WriteRegistroC350(TRegistroC001 &r);
    void WriteRegistroC370(TRegistroC350 &r);
    void WriteRegistroC380(TRegistroC370 &r);
    void WriteRegistroC390(TRegistroC350 &r);
    void WriteRegistroC400(TRegistroC001 &r);
    void WriteRegistroC405(TRegistroC400 &r);
    void WriteRegistroC410(TRegistroC405 &r);
    void WriteRegistroC420(TRegistroC405 &r);
    void WriteRegistroC425(TRegistroC420 &r);
    void WriteRegistroC430(TRegistroC425 &r);
    void WriteRegistroC460(TRegistroC405 &r);
    void WriteRegistroC465(TRegistroC460 &r);
    void WriteRegistroC470(TRegistroC460 &r);
    void WriteRegistroC480(TRegistroC470 &r);
    void WriteRegistroC490(TRegistroC405 &r);
    void WriteRegistroC495(TRegistroC001 &r);
    void WriteRegistroC500(TRegistroC001 &r);
    void WriteRegistroC510(TRegistroC500 &r);
    void WriteRegistroC590(TRegistroC500 &r);
    void WriteRegistroC591(TRegistroC590 &r);
    void WriteRegistroC595(TRegistroC500 &r);
    void WriteRegistroC597(TRegistroC595 &r);
    void WriteRegistroC600(TRegistroC001 &r);
    void WriteRegistroC601(TRegistroC600 &r);
    void WriteRegistroC610(TRegistroC600 &r);
    void WriteRegistroC690(TRegistroC600 &r);
    void WriteRegistroC700(TRegistroC001 &r);
    void WriteRegistroC790(TRegistroC700 &r);
    void WriteRegistroC791(TRegistroC790 &r);
    void WriteRegistroC800(TRegistroC001 &r);
    void WriteRegistroC810(TRegistroC800 &r);
    // Takes the item and walks no list, because a C810 holds exactly one C815.
    void WriteRegistroC815(TRegistroC810 &r);
    void WriteRegistroC850(TRegistroC800 &r);
    void WriteRegistroC855(TRegistroC800 &r);
    void WriteRegistroC857(TRegistroC855 &r);
    void WriteRegistroC860(TRegistroC001 &r);
    void WriteRegistroC870(TRegistroC860 &r);
    // Also a single record held by its parent, yet unlike C815 it may be left out of the file.
    void WriteRegistroC880(TRegistroC870 &r);
    void WriteRegistroC890(TRegistroC860 &r);
    void WriteRegistroC895(TRegistroC860 &r);
    void WriteRegistroC897(TRegistroC895 &r);

private:
    // The last C100 (and below it the last C110 or C170); with none, the list's index error.
    TRegistroC100 *c100() const { return m_abre->RegistroC100.Last(); }
    // Each helper looks only in the last record one level up. The pointers are borrowed and stay
    // good until the list that holds the record is cleared.
    TRegistroC110 *c110() const { return c100()->RegistroC110.Last(); }
    TRegistroC170 *c170() const { return c100()->RegistroC170.Last(); }
    TRegistroC405 *c405() const { return m_abre->RegistroC400.Last()->RegistroC405.Last(); }

    // Block 0's profile, state and layout, as the checks of the groups after C100 read them.
    bool perfil(TDOVaIndPerfil p) const;
    // Once per non-empty list, in the given profile: the message with the profile's name.
    void checaPerfil(int itens, TDOVaIndPerfil p, const char *mensagem);
    // The tables of the groups after C100.
    static std::vector<sped::Tabela> tabelasGrupos();

    void adiantaDocumentos();
    void devolveDocumentos();

    // The documents already written ahead, with the lines they count and what they reported.
    sped::LinhasAdiantadas m_documentos{[](const QString &m) { throw EDOVaSPEDFiscalException(m); }};
};
}
