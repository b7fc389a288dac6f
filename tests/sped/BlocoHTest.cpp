/*
 * Checks the lines block H writes for an inventory and the rules for building one. inventario
 * makes the chain from H001 over H005 to H010 and returns the item, so that a test can add
 * registers below it or write the block at once with escreve. The fixture adds a profile to the
 * layout and month, as the output depends on all three; the month must be set before inventario,
 * which takes its date from the block. A closing test compares the field tables with the layout's
 * names.
 */
#include "sped/efd/DOVaEFDBloco_H_Class.h"

#include "EfdBlocoTeste.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
class BlocoH : public testsped::BlocoEfdTeste<TBloco_H>
{
protected:
    void SetUp() override
    {
        BlocoEfdTeste::SetUp();
        periodo(QDate(2023, 1, 1), vlVersao116);
    }

    // The profile is set through Registro0000New after mes has set the version through the same
    // call. Both values are needed together, so the second call must reach the register that
    // already holds the version.
    void periodo(const QDate &ini, TDOVaVersaoLeiauteSPEDFiscal versao, TDOVaIndPerfil perfil = pfPerfilA)
    {
        mes(ini, versao);
        b0.Registro0000New()->IND_PERFIL = perfil;
    }

    // The inventory of the worked example: one item of 2.5 units at 400.
    TRegistroH010 *inventario(TDOVaMotInv motivo = miFinalPeriodo)
    {
        h.RegistroH001New()->IND_MOV = imComDados;
        TRegistroH005 *inv = h.RegistroH005New();
        // The day before the period: with a start of 1 January 2023 the line says 31122022. This
        // is why the period has to be set first.
        inv->DT_INV = h.DT_INI.addDays(-1);
        inv->VL_INV = Money(1000);
        inv->MOT_INV = motivo;
        TRegistroH010 *item = h.RegistroH010New();
        item->COD_ITEM = QStringLiteral("000123");
        item->UNID = QStringLiteral("UN");
        item->QTD = 2.5;
        item->VL_UNIT = 400;
        item->VL_ITEM = Money(1000);
        item->IND_PROP = piInformante;
        // The block owns the item; the pointer is good for adding values until the registers are
        // cleared.
        return item;
    }

    TBloco_H &h = bloco;
};

TEST_F(BlocoH, WorkedExampleOfAnInventory)
{
    inventario();
    EXPECT_EQ(escreve(), QStringList({"|H001|0|", "|H005|31122022|1000,00|01|",
                                      "|H010|000123|UN|2,500|400,000000|1000,00|0||||0,00|", "|H990|4|"}));
    EXPECT_EQ(h.RegistroH005Count, 1);
    EXPECT_EQ(h.RegistroH010Count, 1);
    // H001, H005, H010 and H990 itself.
    EXPECT_EQ(h.RegistroH990()->QTD_LIN_H, 4);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// The reason of H005, the income-tax value of H010 and the registers under an item, by layout, period and profile.
// Every case holds the same tree: an inventory for a change of taxation whose item has an owner, its ICMS and its
// ICMS under tax substitution.
TEST_F(BlocoH, FormsByLayoutPeriodAndProfile)
{
    // Unlike a check of one register, linhas is the whole block, so a register that should be
    // absent shows up as an extra line.
    struct Caso
    {
        const char *nome;
        TDOVaVersaoLeiauteSPEDFiscal versao;
        QDate ini;
        TDOVaIndPerfil perfil;
        QStringList linhas;
    };
    const QString h011 = QStringLiteral("|H011|11222333000181|");
    const QString h020 = QStringLiteral("|H020|060|250,00|45,00|");
    const QString h030 = QStringLiteral("|H030|1,250000|10,000000|1,800000|0,200000|");
    // Ends before VL_ITEM_IR; the rows from 2015 on add "12,34|", while the earlier ones expect
    // the column to be missing although the item holds the value.
    const QString h010 = QStringLiteral("|H010|000123|UN|2,500|400,000000|1000,00|0||||");
    // The two rows of layout 005 differ in the month alone: July 2012 brings the reason and H011,
    // H020 and H030, June has none of them. In layout 004 the profile decides about the reason: D
    // gives "05", though the tree holds the same reason that is written "02" elsewhere, and A
    // gives no column. H990 follows the lines written, from 4 to 7.
    const Caso casos[] = {
        {"017 2023", vlVersao116, QDate(2023, 1, 1), pfPerfilA,
         {"|H001|0|", "|H005|31122022|1000,00|02|", h010 + "12,34|", h011, h020, h030, "|H990|7|"}},
        {"009 2015", vlVersao108, QDate(2015, 1, 1), pfPerfilA,
         {"|H001|0|", "|H005|31122014|1000,00|02|", h010 + "12,34|", h011, h020, h030, "|H990|7|"}},
        {"008 2014", vlVersao107, QDate(2014, 12, 1), pfPerfilA,
         {"|H001|0|", "|H005|30112014|1000,00|02|", h010, h011, h020, h030, "|H990|7|"}},
        {"005 julho 2012", vlVersao104, QDate(2012, 7, 1), pfPerfilA,
         {"|H001|0|", "|H005|30062012|1000,00|02|", h010, h011, h020, h030, "|H990|7|"}},
        {"005 junho 2012", vlVersao104, QDate(2012, 6, 1), pfPerfilA,
         {"|H001|0|", "|H005|31052012|1000,00|", h010, "|H990|4|"}},
        {"004 perfil D", vlVersao103, QDate(2012, 7, 1), pfPerfilD,
         {"|H001|0|", "|H005|30062012|1000,00|05|", h010, h011, "|H990|5|"}},
        {"004 perfil A", vlVersao103, QDate(2012, 7, 1), pfPerfilA,
         {"|H001|0|", "|H005|30062012|1000,00|", h010, h011, "|H990|5|"}},
    };
    for (const Caso &k : casos)
    {
        // The tree of the previous case has to go first, and the new period must be in place
        // before inventario reads DT_INI.
        h.LimpaRegistros();
        periodo(k.ini, k.versao, k.perfil);
        TRegistroH010 *item = inventario(miMudancaTributacao);
        item->VL_ITEM_IR = 12.34;
        h.RegistroH011New()->CNPJ = QStringLiteral("11222333000181");
        TRegistroH020 *icms = h.RegistroH020New();
        icms->CST_ICMS = QStringLiteral("060");
        icms->BC_ICMS = Money(250);
        icms->VL_ICMS = Money(45);
        TRegistroH030 *st = h.RegistroH030New();
        // These fields are written with six decimals, so 1.25 becomes "1,250000", unlike the two
        // of H020.
        st->VL_ICMS_OP = 1.25;
        st->VL_BC_ICMS_ST = 10;
        st->VL_ICMS_ST = 1.8;
        st->VL_FCP = 0.2;
        const QStringList linhas = escreve();
        EXPECT_EQ(linhas, k.linhas) << k.nome;
        // Each counter is the number of its lines, so block 9 never counts a line the file lacks.
        for (const char *reg : {"H005", "H010", "H011", "H020", "H030"})
        {
            const QString code = QLatin1String(reg);
            EXPECT_EQ(h.Contador(code), int(linhas.filter(QStringLiteral("|%1|").arg(code)).size()))
                << k.nome << " " << reg;
        }
    }
}

TEST_F(BlocoH, WithoutDataOnlyTheTwoLines)
{
    inventario();
    // Must follow inventario, which sets imComDados.
    h.RegistroH001()->IND_MOV = imSemDados;
    EXPECT_EQ(escreve(), QStringList({"|H001|1|", "|H990|2|"}));
    EXPECT_EQ(h.RegistroH005Count, 0);
    EXPECT_EQ(h.RegistroH010Count, 0);
}

// H010 names its missing H005 and the item's registers their missing H010; with no inventory at all they fail with
// the list's index error. Nothing is created either way.
TEST_F(BlocoH, MissingParents)
{
    using testsped::kIndiceVazio;
    const auto semPai = testsped::mensagemSemPai;
    // The first message is written out in full, so the wording is checked apart from the helper
    // that builds the others.
    testsped::confereMensagens({
        {[&] { h.RegistroH010New(); },
         QStringLiteral("O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!")},
        {[&] { h.RegistroH011New(); }, kIndiceVazio},
        {[&] { h.RegistroH020New(); }, kIndiceVazio},
        {[&] { h.RegistroH030New(); }, kIndiceVazio},
    });
    EXPECT_EQ(h.RegistroH001()->RegistroH005.Count(), 0);

    // With an H005 in place the list is no longer empty, and the same three calls get as far as
    // naming H010.
    h.RegistroH005New();
    testsped::confereMensagens({
        {[&] { h.RegistroH011New(); }, semPai("H011", "H010")},
        {[&] { h.RegistroH020New(); }, semPai("H020", "H010")},
        {[&] { h.RegistroH030New(); }, semPai("H030", "H010")},
    });
    EXPECT_EQ(h.RegistroH001()->RegistroH005.Last()->RegistroH010.Count(), 0);

    // Children land under the last inventory's last item.
    h.RegistroH010New();
    // The second item is the newest, so it takes the H020 and the first one stays without.
    TRegistroH010 *ultimo = h.RegistroH010New();
    h.RegistroH020New();
    EXPECT_EQ(ultimo->RegistroH020.Count(), 1);
    EXPECT_EQ(h.RegistroH001()->RegistroH005.Last()->RegistroH010.Items(0)->RegistroH020.Count(), 0);
}

TEST_F(BlocoH, ItemLookUpMatchesLetterCase)
{
    // A list on its own, without a block, is enough for the search.
    TRegistroH010List itens;
    EXPECT_FALSE(itens.LocalizaRegistro(QStringLiteral("ABC")));
    itens.New()->COD_ITEM = QStringLiteral("ABC");
    EXPECT_TRUE(itens.LocalizaRegistro(QStringLiteral("ABC")));
    EXPECT_FALSE(itens.LocalizaRegistro(QStringLiteral("abc")));
}

TEST_F(BlocoH, RegistersAreFreshAfterClearing)
{
    inventario();
    // Written before clearing so that text and counts exist; otherwise the checks below would hold
    // without LimpaRegistros doing anything.
    escreve();
    h.LimpaRegistros();
    EXPECT_EQ(h.RegistroH001()->IND_MOV, imSemDados);
    EXPECT_EQ(h.RegistroH001()->RegistroH005.Count(), 0);
    EXPECT_EQ(h.RegistroH005Count, 0);
    EXPECT_EQ(h.RegistroH990()->QTD_LIN_H, 0);
    EXPECT_TRUE(h.Conteudo.toStringList().isEmpty());
}

// The fields of every register of block H after REG, as the official layout (Guia Prático EFD ICMS/IPI 3.1.8)
// lists them, in order; H011 is not in that guide and keeps the owner's CNPJ alone.
TEST(LayoutBlocoH, TablesFollowTheOfficialLayout)
{
    // No register has two tables here, so a map by code is enough. QMap keeps its keys sorted,
    // which gives the order expected of the tables at the end.
    const QMap<QString, QString> oficial = {
        {"H005", "DT_INV VL_INV MOT_INV"},
        {"H010", "COD_ITEM UNID QTD VL_UNIT VL_ITEM IND_PROP COD_PART TXT_COMPL COD_CTA VL_ITEM_IR"},
        {"H011", "CNPJ"},
        {"H020", "CST_ICMS BC_ICMS VL_ICMS"},
        {"H030", "VL_ICMS_OP VL_BC_ICMS_ST VL_ICMS_ST VL_FCP"},
    };
    const sped::Contexto contexto{vlVersao117, QDate(2024, 1, 1)};
    QStringList vistos;
    for (const sped::Tabela &t : TBloco_H::Tabelas())
    {
        const QString reg = QLatin1String(t.reg);
        vistos << reg;
        QStringList nomes;
        for (const sped::Formato *f : t.campos)
        {
            // Columns closed for this layout and date do not belong in the lists above.
            if (!f->gate.aberto(contexto))
                continue;
            nomes << QLatin1String(f->nome);
            // A field with its own number of decimals must agree with the layout's number, and an
            // amount field must be numeric with two.
            if (f->forma == sped::Forma::Dec)
            {
                EXPECT_EQ(f->decimais, f->leiaute.dec) << reg.toStdString() << " " << f->nome;
            }
            if (f->forma == sped::Forma::Num)
            {
                EXPECT_TRUE(f->leiaute.tipo == 'N' && f->leiaute.dec == 2) << reg.toStdString() << " " << f->nome;
            }
        }
        // A register missing from the map gives an empty text here and so fails against its names.
        EXPECT_EQ(nomes.join(u' '), oficial.value(reg)) << reg.toStdString();
    }
    // Catches a table that is absent or out of order, which the loop alone would not notice.
    EXPECT_EQ(vistos, oficial.keys());
}
}
