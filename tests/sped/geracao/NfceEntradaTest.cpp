/*
 * Tests the reading of a folder of NFC-e XML files at two levels. The NfceEntrada tests copy
 * fixtures into a temporary folder, run varreNfce on a fiscal window and compare the C100 records,
 * totals and participants it leaves. The NfceLeitor tests call LeitorNfce directly, with an
 * ExecucaoFiscal that supplies products, issuer and cancelled keys and collects the participants
 * found. That run is shared state, so its tables must be filled before the notes that depend on
 * them are read.
 */
#include "GeraSped.h"

#include "sped/efd/DOVaEFDBloco_C_Class.h"
#include "sped/execucao/comum/NfceSped.h"
#include "support/ConfereNFe.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sped::geracao;

namespace
{
// The 44 digits hold issuer, model, series and number at fixed places: here 12345678000195 is
// followed by 65, 001 and 000000501. The expected C100 lines below repeat those parts.
const QString K501 = QStringLiteral("35250312345678000195650010000005011425405051");
const QString K502 = QStringLiteral("35250312345678000195650010000005021425405059");
const QString K55 = QStringLiteral("35250312345678000195550010000009001425405053");

// The suffix "-CAN" selects the cancellation event of the same key. The folder comes from
// VELQUOR_FIXTURES, so that variable must be set for the files to be found.
QString fixture(const QString &chave, const QString &sufixo = {})
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/sped/nfce/NFCe") + chave + sufixo +
           QStringLiteral(".xml");
}

// Flattens a C100 to situation, model, series, number, key, partner, date, value and ICMS, so one
// comparison shows every difference. An invalid date leaves its field empty. Amounts use the
// default double format of six significant digits, so 28.00 prints as 28 and a longer amount would
// be rounded.
QString texto(const efd::TRegistroC100 &r)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(int(r.COD_SIT))
        .arg(r.COD_MOD, r.SER, r.NUM_DOC, r.CHV_NFE, r.COD_PART, r.DT_DOC.toString(QStringLiteral("ddMMyyyy")))
        .arg(r.VL_DOC.toDouble())
        .arg(r.VL_ICMS.toDouble());
}

// Same idea for a C190 group: CST, CFOP, rate, operation value, base and ICMS.
QString texto(const efd::TRegistroC190 &g)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(g.CST_ICMS, g.CFOP)
        .arg(g.ALIQ_ICMS.toDouble())
        .arg(g.VL_OPR.toDouble())
        .arg(g.VL_BC_ICMS.toDouble())
        .arg(g.VL_ICMS.toDouble());
}

class NfceEntrada : public testsupport::GeraSped
{
protected:
    // Each test has its own folder, so the scan meets just the files that test put there.
    QTemporaryDir pasta;

    // Without a name the copy keeps the fixture's file name; a test gives one to fix the file's
    // place in the scan. QFile::copy does not overwrite, so a name can be used once per folder.
    // The ASSERT leaves this helper, not the test that called it.
    void copia(const QString &origem, const QString &nome = {})
    {
        const QString destino = pasta.path() + u'/' + (nome.isEmpty() ? QFileInfo(origem).fileName() : nome);
        ASSERT_TRUE(QFile::copy(origem, destino)) << destino.toStdString();
    }

    std::unique_ptr<TfrmGeraSpedFiscal> janela()
    {
        auto w = abre<TfrmGeraSpedFiscal>();
        escolhe(*w);
        // The search settings go straight into the run, so they must be in place before varreNfce
        // is called.
        w->run.Ptipo_busca = QStringLiteral("0");
        w->run.Ppref_suf = QStringLiteral("NFCe");
        w->run.Ptipo_pasta = QStringLiteral("0");
        w->run.Ppasta_busca = pasta.path();
        // This municipality code also serves a recipient whose note has none, as the participant
        // checks in VendaComFcpEBeneficio show.
        w->edtCodIbge->setText(QStringLiteral("3550308"));
        return w;
    }

    // Lists the C100 records in the order the block holds them, so the comparisons check order as
    // well as content.
    static QStringList c100(TfrmGeraSpedFiscal &w)
    {
        QStringList out;
        const auto &lista = w.DOVaSPEDFiscal1.Bloco_C().RegistroC001()->RegistroC100;
        for (int i = 0; i < lista.Count(); ++i)
            out << texto(*lista.Items(i));
        return out;
    }
};

// Sale and cancellation in either order: the sale the event names is left out and the cancellation becomes a
// C100 "02" with the key's model, series and number; a note without protocol takes its key from its Id; a
// model-55 note keeps its destination.
TEST_F(NfceEntrada, CancelamentoEmQualquerOrdem)
{
    // Situation 2 with the model, series and number of the cancelled key; partner and date stay
    // empty and both amounts are zero.
    const QString cancelado = QStringLiteral("2|65|001|000000501|") + K501 + QStringLiteral("|||0|0");
    const struct
    {
        const char *caso;
        QString nomeVenda, nomeCancelamento;
        // The cancellation record stands where the event file falls, not where the sale was. With
        // the event in NFCe9 it comes after the sale in NFCe5; with the event in NFCe1 or NFCe2 it
        // comes before.
        bool canceladoPrimeiro;
    } casos[] = {
        {"cancelamento depois", "NFCe1.xml", "NFCe2-CAN.xml", true},
        {"cancelamento antes", "NFCe2.xml", "NFCe1-CAN.xml", true},
        {"longe", "NFCe1.xml", "NFCe9-CAN.xml", false},
    };
    for (const auto &c : casos)
    {
        // Removing the folder's content also removes the folder, so mkpath has to recreate it
        // before the copies. Files left from the previous case would be scanned again and would
        // block the copy to NFCe5.xml.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        copia(fixture(K501), c.nomeVenda);
        copia(fixture(K501, QStringLiteral("-CAN")), c.nomeCancelamento);
        copia(fixture(K502), QStringLiteral("NFCe5.xml"));
        // A new window for each case starts with no records and zero totals, so the sums below
        // belong to this case alone.
        auto w = janela();
        ASSERT_TRUE(w->varreNfce()) << c.caso;
        const QString venda = QStringLiteral("0|65|001|000000502|") + K502 + QStringLiteral("||11032025|80|10");
        EXPECT_EQ(c100(*w), (c.canceladoPrimeiro ? QStringList{cancelado, venda} : QStringList{venda, cancelado}))
            << c.caso;
        EXPECT_EQ(w->run.pFecpDebitos, Money()) << c.caso;
        // Only the ICMS of note 502 remains. The cancelled sale must add nothing, even when its
        // file was read before the event.
        EXPECT_EQ(w->run.pDebitos, Money(10)) << c.caso;
    }
}

// One sale: FCP 18 + 2 groups under 20 with the FCP in its ICMS; two benefit codes in one group keep the first;
// the note's ICMS is the items' sum; a model-55 note without name or municipality.
TEST_F(NfceEntrada, VendaComFcpEBeneficio)
{
    // Both files keep their fixture names, which first differ at the model digits, so the model-55
    // note comes first in the expected list and the sale is item 1.
    copia(fixture(K501));
    copia(fixture(K55));
    auto w = janela();
    ASSERT_TRUE(w->varreNfce());
    ASSERT_EQ(c100(*w),
              (QStringList{QStringLiteral("0|55|001|000000900|") + K55 + QStringLiteral("|11222333000181|12032025|10|1.8"),
                           QStringLiteral("0|65|001|000000501|") + K501 + QStringLiteral("||10032025|170|28")}));
    const auto &lista = w->DOVaSPEDFiscal1.Bloco_C().RegistroC001()->RegistroC100;
    const efd::TRegistroC100 &n = *lista.Items(1);
    // The sale has items but yields no C170 records; its values appear in the C190 groups.
    EXPECT_EQ(n.RegistroC170.Count(), 0);
    ASSERT_EQ(n.RegistroC190.Count(), 2);
    // 20 % of 140 is 28, the rate being 18 plus 2 of FCP. The second group adds 30 without base or
    // ICMS, and 140 + 30 gives the 170 of the C100.
    EXPECT_EQ(texto(*n.RegistroC190.Items(0)), QStringLiteral("000|5102|20|140|140|28"));
    EXPECT_EQ(texto(*n.RegistroC190.Items(1)), QStringLiteral("060|5405|0|30|0|0"));
    // One C195 although the group has two benefit codes, and its observation code goes with the
    // single 0460 entry checked below.
    ASSERT_EQ(n.RegistroC195.Count(), 1);
    EXPECT_EQ(n.RegistroC195.Items(0)->COD_OBS, QStringLiteral("1"));
    EXPECT_EQ(n.RegistroC195.Items(0)->TXT_COMPL, QStringLiteral("Norma SP800001"));
    // Raw Money counts ten-thousandths, so 28000 is 2.80, which is 2 % of 140.
    EXPECT_EQ(w->run.pFecpDebitos, Money::fromRaw(28000));
    // 29.80 is the 28 of the sale plus the 1.80 of the model-55 note. The FECP is also totalled
    // apart, but it is not taken out of the debits.
    EXPECT_EQ(w->run.pDebitos, Money::fromRaw(298000));
    EXPECT_EQ(w->blocos.Reg_0460.size(), 1);

    // Participants are found by their CNPJ digits. The ASSERT that follows keeps the checks on the
    // fields from dereferencing null.
    const Participante *p = w->run.cds.localiza(QStringLiteral("11222333000181"));
    ASSERT_NE(p, nullptr);
    // A recipient without a name gets this fixed text, and the same text fills its address.
    EXPECT_EQ(p->nome, QStringLiteral("Consumidor Não Identificado"));
    EXPECT_EQ(p->end, QStringLiteral("Consumidor Não Identificado"));
    EXPECT_EQ(p->cod_mun, QStringLiteral("3550308"));
    EXPECT_EQ(p->cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(p->ie, QStringLiteral("110042490114"));
    EXPECT_EQ(w->run.cds.localiza(QStringLiteral("12345678909")), nullptr);
}

// An unreadable file stops the scan with its path; the window stays open.
TEST_F(NfceEntrada, ArquivoIlegivelPara)
{
    // The names put the cut file between two good ones, so the test can tell what was read before
    // the stop from what came after.
    copia(fixture(K502), QStringLiteral("NFCe1.xml"));
    {
        // The inner block closes the file, which writes its bytes to disk before the scan reads
        // it.
        QFile f(pasta.path() + QStringLiteral("/NFCe2.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // a negative on purpose: a cut file
        EXPECT_NE(testsupport::recusasNFe(QStringLiteral("<nfeProc><NFe><infNFe Id=\"NFe1\"")), QStringList());
        f.write("<nfeProc><NFe><infNFe Id=\"NFe1\"");
    }
    copia(fixture(K55), QStringLiteral("NFCe3.xml"));
    auto w = janela();
    EXPECT_FALSE(w->varreNfce());
    EXPECT_EQ(textos(), (QStringList{"CUIDADO: Problema ao Ler XML / Sped",
                                     "Avise ao Suporte. XML " + pasta.path() + "/NFCe2.xml / ERP Velquor"}));
    // The record of NFCe1 stays after the stop, and NFCe3 adds none.
    EXPECT_EQ(c100(*w).size(), 1);
    EXPECT_TRUE(w->isVisible());
}

// Items take code and unit from their own product; a model-55 note files its destination once.
TEST(NfceLeitor, ItensPeloProprioCodigo)
{
    LeitorNfce leitor;
    ExecucaoFiscal run;
    ProdutoSped kg;
    kg.cod_item = QStringLiteral("00000000001002");
    kg.unid_inv = QStringLiteral("KG");
    ProdutoSped outro;
    outro.cod_item = QStringLiteral("00000000009999");
    outro.unid_inv = QStringLiteral("LT");
    // The unrelated product goes in first, so a reading that took the first row instead of looking
    // up the item's code would give LT in place of KG.
    run.cds1.acrescenta(outro);
    run.cds1.acrescenta(kg);
    const QList<NotaNfce> notas = leitor.notas(fixture(K501), GemeoNfce::Fiscal, run, QStringLiteral("3550308"));
    ASSERT_EQ(notas.size(), 1);
    const QList<TReg_C170> &it = notas.first().itens;
    ASSERT_EQ(it.size(), 3);
    // Product 1001 is not in the table, and the item still has a unit, UN.
    EXPECT_EQ(it[0].COD_ITEM + it[0].UNID, QStringLiteral("00000000001001UN"));
    EXPECT_EQ(it[1].COD_ITEM + it[1].UNID, QStringLiteral("00000000001002KG"));
    EXPECT_EQ(it[1].NUM_ITEM, QStringLiteral("002"));
    // The key joins the CST 000, the CFOP 5102 and the rate padded with blanks to seven
    // characters. The padding is part of the key, so a change of width changes each comparison
    // with it.
    EXPECT_EQ(it[1].chave190, QStringLiteral("0005102") + QStringLiteral("20     "));
    EXPECT_EQ(it[1].CST_PIS + it[1].CST_COFINS, QStringLiteral("0808"));
    EXPECT_EQ(it[2].CST_ICMS, QStringLiteral("060"));
    EXPECT_EQ(notas.first().fcp, Money::fromRaw(28000));

    const QList<NotaNfce> contrib =
        leitor.notas(fixture(K501), GemeoNfce::Contribuicoes, run, QStringLiteral("3550308"));
    // The two kinds hold the CST differently. Fiscal has three digits, as in 060 above, while
    // Contribuicoes has two digits and a blank with the origin in its own field. Its key also ends
    // in the rate 1,65 instead of the ICMS rate.
    EXPECT_EQ(contrib.first().itens[0].CST_ICMS + u'/' + contrib.first().itens[0].ORIGEM, QStringLiteral("00 /0"));
    EXPECT_EQ(contrib.first().itens[0].chave190, QStringLiteral("015102") + QStringLiteral("1,65   "));

    // The same note is read twice into one run, and its recipient must be there once. The earlier
    // readings of K501 added no participant.
    for (int i = 0; i < 2; ++i)
        leitor.notas(fixture(K55), GemeoNfce::Fiscal, run, QStringLiteral("3550308"));
    EXPECT_EQ(run.cds.count(), 1);
    // The result is the key of the sale the event cancels, which is what the run's set of
    // cancelled keys is filled with.
    EXPECT_EQ(leitor.chaveCancelada(fixture(K501, QStringLiteral("-CAN"))), K501);
}

// A folder the chain's stores share: another store's NFC-e are not documents of this store's file.
TEST(NfceLeitor, NotasDeOutroEmitenteFicamFora)
{
    LeitorNfce leitor;
    ExecucaoFiscal run;
    // The issuer in the run carries punctuation and the one in the key does not, so the comparison
    // has to be on digits. The other reader tests leave p_Cnpj unset and still receive their
    // notes.
    run.p_Cnpj = QStringLiteral("33.000.167/0001-01");
    EXPECT_TRUE(leitor.notas(fixture(K501), GemeoNfce::Fiscal, run, QStringLiteral("3550308")).isEmpty());
    run.p_Cnpj = QStringLiteral("12.345.678/0001-95");
    EXPECT_EQ(leitor.notas(fixture(K501), GemeoNfce::Fiscal, run, QStringLiteral("3550308")).size(), 1);
}

// The folder read ahead on its own thread gives what reading each file when asked gives, the run's tables taken
// as they are when the file is asked for (the notes read changes them meanwhile); an unreadable file fails in the
// same words, and a file the folder did not list is read when asked.
TEST(NfceLeitor, LidosAdianteComoLidosNaHora)
{
    QTemporaryDir dir;
    for (const QString &origem : {fixture(K501, QStringLiteral("-CAN")), fixture(K501), fixture(K502), fixture(K55)})
        ASSERT_TRUE(QFile::copy(origem, dir.filePath(QFileInfo(origem).fileName())));
    const QString ruim = dir.filePath(QStringLiteral("NFCe9.xml"));
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<nfeProc><NFe>");
    }
    const PastaNfce pasta{QStringLiteral("1"), QStringLiteral("xml"), QStringLiteral("0"), dir.path()};
    // Makes the same calls on a given reader and run and flattens all they return into text, so
    // the three ways of reading can be compared as lists. The calls must stay in this order, since
    // each one may depend on what the run already holds.
    const auto le = [&](LeitorNfce &leitor, ExecucaoFiscal &run)
    {
        QStringList out;
        ProdutoSped kg;
        kg.cod_item = QStringLiteral("00000000001002");
        kg.unid_inv = QStringLiteral("KG");
        // The product and the account enter the run here, after adianta has been called. Values
        // fixed when the reading ahead began would show up as a different unit or account in the
        // lines below.
        run.cds1.acrescenta(kg);
        run.merc.cc = QStringLiteral("1.1.3");
        // The cancelled key goes in before the notes are read, so K501 must give no lines.
        run.nfceCanceladas.insert(leitor.chaveCancelada(dir.filePath(QStringLiteral("NFCe") + K501 +
                                                                      QStringLiteral("-CAN.xml"))));
        for (const QString &chave : {K501, K502, K55})
            for (const NotaNfce &n : leitor.notas(dir.filePath(QStringLiteral("NFCe") + chave + QStringLiteral(".xml")),
                                                  GemeoNfce::Contribuicoes, run, QStringLiteral("3550308")))
            {
                const TReg_C100 &c = n.c100;
                out << QStringList{c.chv_nfe, c.cod_mod, c.cod_par, c.ser, c.num_doc, c.dt_doc, c.vl_doc.toString(),
                                   c.vl_merc.toString(), c.vl_desc.toString(), c.vl_icms.toString(), n.fcp.toString()}
                           .join(u'|');
                for (const TReg_C170 &it : n.itens)
                    out << QStringList{c.chv_nfe, it.NUM_ITEM, it.COD_ITEM, it.UNID, it.COD_CTA, it.chave190,
                                       it.CFOP, it.CST_ICMS, it.ORIGEM, it.CST_PIS, it.CST_COFINS,
                                       it.QTD.toString(), it.VL_ITEM.toString(), it.VL_DESC.toString(),
                                       it.VL_BC_ICMS.toString(), it.ALIQ_ICMS.toString(), it.VL_ICMS.toString(),
                                       it.VL_BC_PIS.toString(), it.ALIQ_PIS_PERC.toString(), it.VL_PIS.toString(),
                                       it.VL_BC_COFINS.toString(), it.VL_COFINS.toString()}
                               .join(u'|');
            }
        // The cut file's message joins the output, so the wording is compared too. If the file
        // were read without an error, "lido" would appear in its place.
        try
        {
            leitor.notas(ruim, GemeoNfce::Contribuicoes, run, QStringLiteral("3550308"));
            out << QStringLiteral("lido");
        }
        catch (const NfceInvalida &e)
        {
            out << QString::fromUtf8(e.what());
        }
        // This path is in the fixture folder, not in the one read ahead, so it covers a file that
        // was not listed.
        out << QString::number(leitor.notas(fixture(K502), GemeoNfce::Contribuicoes, run, {}).size());
        // Participants are listed last, once all the notes have added theirs.
        for (const Participante &p : run.cds.linhas())
            out << QStringList{p.cod_part, p.nome, p.cod_mun, p.cnpj, p.cpf, p.ie, p.end, p.num, p.bairro}.join(u'|');
        out << run.participantesInvalidos;
        return out;
    };
    LeitorNfce naHora;
    ExecucaoFiscal runNaHora;
    const QStringList esperado = le(naHora, runNaHora);
    // Guards against comparing two nearly empty lists, which would match without proving anything.
    ASSERT_GE(esperado.size(), 5) << esperado.join(u'\n').toStdString();
    EXPECT_TRUE(esperado.filter(K501).isEmpty()) << esperado.join(u'\n').toStdString();

    LeitorNfce adiante;
    ExecucaoFiscal runAdiante;
    // The reading ahead starts before le fills the run, and the period covers the March 2025 dates
    // of the notes.
    adiante.adianta(pasta, QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025"), GemeoNfce::Contribuicoes,
                    runAdiante.p_Cnpj);
    EXPECT_EQ(le(adiante, runAdiante), esperado);

    // with no room in memory, every note file's reading waits on disk and comes back the same, with the files gone
    LeitorNfce noDisco;
    ExecucaoFiscal runNoDisco;
    noDisco.adianta(pasta, QStringLiteral("01/03/2025"), QStringLiteral("31/03/2025"), GemeoNfce::Contribuicoes,
                    runNoDisco.p_Cnpj, 0);
    // a file the folder does not list is looked for once the thread is done
    EXPECT_THROW(noDisco.chaveCancelada(dir.filePath(QStringLiteral("NFCe0-CAN.xml"))), NfceInvalida);
    // The files can go only after the call above, which waits for the thread to finish; removed
    // sooner, they could vanish while still being read. The cancellation and the cut file stay in
    // place.
    for (const QString &chave : {K501, K502, K55})
        ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("NFCe") + chave + QStringLiteral(".xml"))));
    EXPECT_EQ(le(noDisco, runNoDisco), esperado);
}

// Mutated note and event files: a clear error or a sound read, never a crash or a hang.
TEST(NfceLeitor, ArquivosMutados)
{
    LeitorNfce leitor;
    ExecucaoFiscal run;
    QTemporaryDir dir;
    const QString alvo = dir.path() + QStringLiteral("/NFCe.xml");
    // The fixed seed repeats the same mutations in each run, so a failure can be reproduced.
    QRandomGenerator rng(78);
    int erros = 0, lidos = 0;
    for (const QString &origem : {fixture(K501), fixture(K501, QStringLiteral("-CAN"))})
    {
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray base = f.readAll();
        const bool evento = origem.contains(u"-CAN");
        for (int i = 0; i < 1500; ++i)
        {
            // Each round starts again from the intact file and makes one to four changes, so
            // damage does not build up.
            QByteArray m = base;
            const int n = 1 + int(rng.bounded(4));
            for (int k = 0; k < n; ++k)
            {
                // A round removes at most 4 × 40 = 160 bytes; the fixture must be longer than that
                // for a position to exist.
                const int pos = int(rng.bounded(m.size()));
                switch (rng.bounded(3))
                {
                case 0: m[pos] = char(rng.bounded(256)); break;
                // A removal that runs past the end is cut off there by QByteArray.
                case 1: m.remove(pos, 1 + int(rng.bounded(40))); break;
                // Inserts a copy of up to 59 bytes from elsewhere in the file, which can repeat or
                // misplace tags.
                default: m.insert(pos, m.mid(int(rng.bounded(m.size())), int(rng.bounded(60)))); break;
                }
            }
            QFile out(alvo);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(m);
            // Closing writes the bytes out before the reader opens the same path.
            out.close();
            try
            {
                // A sound reading means a full 44-digit key for an event and at least one item in
                // each note returned. An empty list of notes also counts as read.
                if (evento)
                    EXPECT_EQ(leitor.chaveCancelada(alvo).size(), 44);
                else
                    for (const NotaNfce &nota : leitor.notas(alvo, GemeoNfce::Fiscal, run, QStringLiteral("1")))
                        EXPECT_FALSE(nota.itens.isEmpty());
                ++lidos;
            }
            catch (const NfceInvalida &)
            {
                // Only NfceInvalida counts as a clear error; any other exception fails the test.
                ++erros;
            }
        }
    }
    // Both outcomes must occur, otherwise the mutations would be too harsh or too mild to test
    // both paths.
    EXPECT_GT(erros, 0);
    EXPECT_GT(lidos, 0);
}
} // namespace
