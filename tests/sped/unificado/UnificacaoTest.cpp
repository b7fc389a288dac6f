// The unified head-office file: the checks of each chosen file, the refusals before a run, the whole file of a
// head office and one branch against a reviewed copy, and damaged input files.

#include "Janelas.h"
#include "sped/geracao/MesSped.h"
#include "sped/geracao/unificado/frm_GeraUnificado.h"
#include "sped/txt/SpedPasta.h"
#include "support/TestFiles.h"
#include "support/Mostra.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
using unificado::UnificacaoSped;

QString fixture(const QString &nome)
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/sped/unificado/") + nome;
}
const QString Matriz = QStringLiteral("SpedPisCofins_Marco-2024_11222333000181.Txt");
const QString Filial = QStringLiteral("SpedPisCofins_Marco-2024_11222333000262.Txt");

// A store file whose first line is the given one.
QString arquivo(const QTemporaryDir &dir, const QString &nome, const QString &linha1, const QString &linha4 = {})
{
    const QString caminho = dir.filePath(nome);
    QByteArray b = linha1.toLatin1() + "\r\n|0001|0|\r\n|0100|X|\r\n" + linha4.toLatin1() + "\r\n";
    testfiles::writeBytes(caminho, b);
    return caminho;
}
QString zero(const char *ini, const char *fim, const char *cnpj)
{
    return QStringLiteral("|0000|006|0|||%1|%2|LOJA %3|%3|RJ|3304557||00|1|")
        .arg(QLatin1String(ini), QLatin1String(fim), QLatin1String(cnpj));
}

TEST(UnificacaoSped, EachChosenFileIsCheckedAgainstThoseAccepted)
{
    QTemporaryDir dir;
    UnificacaoSped u;
    const QString matriz = arquivo(dir, "m.txt", zero("01032024", "31032024", "11222333000181"), "|0110|1|1||1|");
    ASSERT_EQ(u.BuscaValida(matriz), QString());
    EXPECT_EQ(u.pCnpjMatriz + u'|' + u.pRegimeMatriz + u'|' + u.edtIni + u'|' + u.edtFim + u'|' + u.edtRazao,
              QStringLiteral("11222333000181|1|01/03/2024|31/03/2024|LOJA 11222333000181"));
    const std::pair<QString, QString> casos[] = {
        {arquivo(dir, "a.txt", QStringLiteral("|0001|0|")), QStringLiteral("Formato Inválido")},
        {dir.filePath("sumiu.txt"), QStringLiteral("Formato Inválido")},
        {arquivo(dir, "b.txt", zero("01032024", "31032024", "112223330001")),
         QStringLiteral("Formato de Arquivo ou Cnpj Inválido ")},
        {arquivo(dir, "c.txt", zero("01042024", "30042024", "11222333000262")),
         QStringLiteral("Arquivo Selecionado com Data Inicial Incompatível 01/04/2024")},
        {arquivo(dir, "d.txt", zero("01032024", "30032024", "11222333000262")),
         QStringLiteral("Arquivo Selecionado com Data Final Incompatível 30/03/2024")},
        {arquivo(dir, "e.txt", zero("01032024", "31032024", "11222334000207")),
         QStringLiteral("Cnpj Selecionado Incompatível 11222334000207")},
        {matriz, QStringLiteral("Cnpj já Selecionado")},
        {arquivo(dir, "f.txt", zero("01032024", "31032024", "11222333000181")), QStringLiteral("Cnpj já Selecionado")},
    };
    for (const auto &[caminho, recusa] : casos)
        EXPECT_EQ(u.BuscaValida(caminho), recusa) << caminho.toStdString();
    EXPECT_EQ(u.pMatriz_Arquivos, QStringList{matriz});
    EXPECT_EQ(u.confereInicio(), QStringLiteral("Apenas 1 arquivo Selecionado"));
    EXPECT_EQ(u.BuscaValida(arquivo(dir, "g.txt", zero("01032024", "31032024", "11222333000262"))), QString());
    EXPECT_EQ(u.pMatriz_Cnpj, QStringList({QStringLiteral("11222333000181"), QStringLiteral("11222333000262")}));
    EXPECT_EQ(u.edtCnpj, QStringLiteral("11222333000262"));
    EXPECT_EQ(u.confereInicio(), QString());

    UnificacaoSped filiais;
    EXPECT_EQ(filiais.confereInicio(), QStringLiteral("Nenhum arquivo Selecionado"));
    filiais.BuscaValida(dir.filePath("g.txt"));
    filiais.BuscaValida(arquivo(dir, "h.txt", zero("01032024", "31032024", "11222333000343")));
    EXPECT_EQ(filiais.confereInicio(), QStringLiteral("Sped da Matriz não foi Selecionado"));
}

// Closing lines and block 9 counted from the lines themselves.
void confereContagens(const QStringList &linhas)
{
    QHash<QString, int> porTipo;
    QHash<QChar, int> porBloco;
    for (const QString &l : linhas)
    {
        const QString r = l.section(u'|', 1, 1);
        ++porTipo[r];
        ++porBloco[r[0]];
    }
    for (const QString &l : linhas)
    {
        const QString r = l.section(u'|', 1, 1);
        if (r.endsWith(QStringLiteral("990")) && r != u"9990")
        {
            EXPECT_EQ(l.section(u'|', 2, 2).toInt(), porBloco[r[0]]) << l.toStdString();
        }
        if (r == u"9900")
        {
            EXPECT_EQ(l.section(u'|', 3, 3).toInt(), porTipo[l.section(u'|', 2, 2)]) << l.toStdString();
        }
    }
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_EQ(porTipo[QStringLiteral("9900")], porTipo.size());
}

TEST(UnificacaoSped, HeadOfficeAndBranchGiveTheReviewedFile)
{
    QTemporaryDir dir;
    UnificacaoSped u;
    QStringList log, avisos;
    u.log = [&log](const QString &l) { log << l; };
    u.aviso = [&avisos](const QString &a) { avisos << a; };
    // chosen branch first: the head office still leads
    ASSERT_EQ(u.BuscaValida(fixture(Filial)), QString());
    ASSERT_EQ(u.BuscaValida(fixture(Matriz)), QString());
    const auto r = u.unifica(dir.filePath(QStringLiteral("Sped")));
    ASSERT_EQ(r.erro, QString());
    EXPECT_EQ(r.caminho, dir.filePath(QStringLiteral("Sped/SpedPisCofins_03-2024_11222333000181-Unificado.Txt")));
    const QByteArray gerado = testfiles::readBytes(r.caminho);
    testsupport::gravaSePedido(gerado);
    EXPECT_EQ(gerado, testfiles::readBytes(fixture(QStringLiteral("SpedPisCofins_03-2024_11222333000181-Unificado.Txt"))));
    confereContagens(r.linhas);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(log.mid(14), QStringList({QStringLiteral("----> Recalculando Bloco M"),
                                        QStringLiteral("----> Recalculando Linhas por Bloco"),
                                        QStringLiteral("----> Gerando Sped Unificado"),
                                        QStringLiteral("----> Crédito Pis a Transportar 49"),
                                        QStringLiteral("----> Crédito Cofins a Transportar 225,7"),
                                        QStringLiteral("----> Sped Unificado foi Gerado"), QStringLiteral("----> ") + r.caminho}));
    EXPECT_EQ(log.first(), QStringLiteral("----> Gerando Bloco 0 Cnpj: 11222333000181"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Sped"))).entryList(QDir::Files).size(), 1);
}

TEST(UnificacaoSped, OtherRegimeWarnsAndVanishedFileWritesNothing)
{
    QTemporaryDir dir;
    const QString filial = dir.filePath(Filial);
    QByteArray b = testfiles::readBytes(fixture(Filial));
    ASSERT_EQ(b.count("|0110|1|1|1||"), 1);
    b.replace("|0110|1|1|1||", "|0110|2|1||1|");
    testfiles::writeBytes(filial, b);
    UnificacaoSped u;
    QStringList avisos;
    u.aviso = [&avisos](const QString &a) { avisos << a; };
    u.BuscaValida(fixture(Matriz));
    u.BuscaValida(filial);
    EXPECT_EQ(u.unifica(dir.filePath(QStringLiteral("a"))).erro, QString());
    EXPECT_EQ(avisos, QStringList({QStringLiteral("ATENÇÃO: Lucro Real e Presumido não poderão ser Unificados"),
                                   QStringLiteral("Validador do Sped irá Recusar a Declaração")}));
    QFile::remove(filial);
    const auto r = u.unifica(dir.filePath(QStringLiteral("b")));
    EXPECT_EQ(r.erro, QStringLiteral("Arquivo Sped não Encontrado: ") + filial +
                          QStringLiteral(". O Sped unificado não foi gerado."));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("b"))).exists());
}

TEST(UnificacaoSped, DamagedFilesGiveARefusalOrAFileNeverACrash)
{
    QTemporaryDir dir;
    const QByteArray matriz = testfiles::readBytes(fixture(Matriz));
    const QByteArray filial = testfiles::readBytes(fixture(Filial));
    QRandomGenerator rng(79);
    const QByteArray alfabeto("|0123456789ACDFMP,\r\n\xC3\xFF");
    int gerados = 0, recusados = 0;
    for (int i = 0; i < 1500; ++i)
    {
        QByteArray m = matriz, f = filial;
        QByteArray &alvo = i % 2 ? m : f;
        for (int k = 0, n = 1 + rng.bounded(6); k < n; ++k)
        {
            const int pos = rng.bounded(int(alvo.size()));
            switch (rng.bounded(3))
            {
            case 0: alvo[pos] = alfabeto[rng.bounded(int(alfabeto.size()))]; break;
            case 1: alvo.remove(pos, 1 + rng.bounded(20)); break;
            default: alvo.insert(pos, alvo.mid(rng.bounded(int(alvo.size())), rng.bounded(40))); break;
            }
        }
        testfiles::writeBytes(dir.filePath(QStringLiteral("m.txt")), m);
        testfiles::writeBytes(dir.filePath(QStringLiteral("f.txt")), f);
        UnificacaoSped u;
        u.BuscaValida(dir.filePath(QStringLiteral("m.txt")));
        u.BuscaValida(dir.filePath(QStringLiteral("f.txt")));
        if (!u.confereInicio().isEmpty())
            continue;
        QString erro;
        const auto linhas = u.montaLinhas(erro);
        if (!linhas)
        {
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Arquivo Sped fora do leiaute: ") + dir.path())) << i;
            EXPECT_TRUE(erro.endsWith(QStringLiteral(". O Sped unificado não foi gerado."))) << i;
            ++recusados;
            continue;
        }
        EXPECT_TRUE(linhas->last().startsWith(QStringLiteral("|9999|"))) << i;
        ++gerados;
    }
    EXPECT_GT(gerados, 50);
    EXPECT_GT(recusados, 300);
}

// A store file off the layout is named with its line and register, and nothing is written.
TEST(UnificacaoSped, StoreFileOffTheLayoutIsNamedAndNothingIsWritten)
{
    const QByteArray filial = testfiles::readBytes(fixture(Filial));
    const struct
    {
        const char *de, *para;
        int linha;
        const char *achado;
    } casos[] = {
        // a C100 without its ICMS and IPI fields
        {"|0,00|0,00|0,00|0,00|0,00|66,00|304,00|", "|0,00|66,00|304,00|", 18,
         ", registro C100: 25 campos, o leiaute pede 29"},
        // an F100 with one field too many
        {"|F100|0|F2||", "|F100|0|F2|||", 28, ", registro F100: 20 campos, o leiaute pede 19"},
        {"\r\n|M210|01|", "\r\nM210|01|", 35, ": a linha não começa e termina com \"|\""},
    };
    for (const auto &c : casos)
    {
        QTemporaryDir dir;
        QByteArray b = filial;
        ASSERT_EQ(b.count(c.de), 1) << c.de;
        b.replace(c.de, c.para);
        const QString caminho = dir.filePath(Filial);
        testfiles::writeBytes(caminho, b);
        UnificacaoSped u;
        ASSERT_EQ(u.BuscaValida(fixture(Matriz)), QString());
        ASSERT_EQ(u.BuscaValida(caminho), QString());
        const auto r = u.unifica(dir.filePath(QStringLiteral("Sped")));
        EXPECT_EQ(r.erro, QStringLiteral("Arquivo Sped fora do leiaute: ") + caminho + QStringLiteral(", linha ") +
                              QString::number(c.linha) + QString::fromUtf8(c.achado) + QStringLiteral(". O Sped unificado não foi gerado."))
            << c.de;
        EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Sped"))).exists()) << c.de;
    }
}

class JanelaUnificado : public JanelasSped
{
};

TEST_F(JanelaUnificado, ChoosingAndRunningThroughTheWindow)
{
    TfrmGeraUnificado w(raiz(), meios());
    testsupport::mostra(w);
    dialogs.answerFile(QString());
    w.btcSelecionaClick();
    dialogs.answerYes();
    w.ColorButton1Click();
    dialogs.answerFile(fixture(Matriz));
    w.btcSelecionaClick();
    dialogs.answerFile(fixture(Matriz));
    w.btcSelecionaClick();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Arquivo TXT | Arquivo Sped não Encontrado"),
                                     QStringLiteral("Confirmação | Confirma a Unificação dos Speds"),
                                     QStringLiteral("Sped | Nenhum arquivo Selecionado"),
                                     QStringLiteral("Sped | Cnpj já Selecionado")}));
    EXPECT_EQ(w.edtCnpj->text() + u'|' + w.edtIni->text() + u'|' + w.edtRazao->text(),
              QStringLiteral("11222333000181|01/03/2024|LOJA MATRIZ LTDA"));
    dialogs.answerFile(fixture(Filial));
    w.btcSelecionaClick();
    const QString saida = sped::pastaSped() + QStringLiteral("SpedPisCofins_03-2024_11222333000181-Unificado.Txt");
    QFile::remove(saida);
    dialogs.clear();
    dialogs.answerYes();
    w.ColorButton1Click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirmação | Confirma a Unificação dos Speds")});
    EXPECT_FALSE(w.ColorButton1->isEnabled());
    EXPECT_FALSE(w.btcSeleciona->isEnabled());
    EXPECT_EQ(testfiles::readBytes(saida),
              testfiles::readBytes(fixture(QStringLiteral("SpedPisCofins_03-2024_11222333000181-Unificado.Txt"))));
    EXPECT_TRUE(w.memoTXT->toPlainText().startsWith(fixture(Matriz) + u'\n' + fixture(Filial) +
                                                    QStringLiteral("\n----> Gerando Bloco 0 Cnpj: 11222333000181")));
    QFile::remove(saida);
}

TEST_F(JanelaUnificado, StoreFileOffTheLayoutIsShownAndNothingIsWritten)
{
    QTemporaryDir dir;
    QByteArray b = testfiles::readBytes(fixture(Filial));
    b.replace("|F100|0|F2||", "|F100|0|F2|||");
    const QString filial = dir.filePath(Filial);
    testfiles::writeBytes(filial, b);
    TfrmGeraUnificado w(raiz(), meios());
    testsupport::mostra(w);
    dialogs.answerFile(fixture(Matriz));
    w.btcSelecionaClick();
    dialogs.answerFile(filial);
    w.btcSelecionaClick();
    const QString saida = sped::pastaSped() + QStringLiteral("SpedPisCofins_03-2024_11222333000181-Unificado.Txt");
    QFile::remove(saida);
    dialogs.clear();
    dialogs.answerYes();
    w.ColorButton1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Confirma a Unificação dos Speds"),
                                     QStringLiteral("Sped | Arquivo Sped fora do leiaute: ") + filial +
                                         QStringLiteral(", linha 28, registro F100: 20 campos, o leiaute pede 19. O "
                                                        "Sped unificado não foi gerado.")}));
    EXPECT_FALSE(QFile::exists(saida));
}
} // namespace
