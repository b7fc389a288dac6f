// The issuing reads, the recipient look-up and the clean-up of the component's message files.

#include "BaseNFeTeste.h"
#include "core/FormRegistry.h"

#include <QDir>
#include <functional>

namespace
{
// Fixture for the read tests. It adds nothing to BaseNFeTeste, which supplies the window `janela`,
// the recorded `dialogs`, and the `exec` and `scalar` helpers, and it gives these tests a suite
// name of their own. GoogleTest builds a new fixture object for each test, so nothing kept in its
// members passes from one test to the next.
class Consultas : public BaseNFeTeste
{
};

TEST_F(Consultas, LastReservationOfStoreAndSeries)
{
    // With no row for store 1 and series 1 the read answers false and tells the user to set the
    // starting number, so the test needs `nfe_lojas` to hold nothing for that pair when it begins.
    EXPECT_FALSE(janela->LeUltimaNota(1, 1));
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Emissão de NFe | CUIDADO: Peça para Manutenção Parametrizar o "
                                                    "Número Inicial/Série da NFe dessa Loja")}));

    // Drops the warning already checked, so that the empty list expected at the end speaks of the
    // second call alone.
    dialogs.clear();
    // Number 99 belongs to series 2 and would come back if the series were ignored. Within series
    // 1, 42 is both the highest number and the last one inserted, so the test does not tell those
    // two readings apart.
    exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe) VALUES "
                        "('01001000000041', 1, 41, 1), ('01001000000042', 1, 42, 1), ('01002000000099', 1, 99, 2)"));
    EXPECT_TRUE(janela->LeUltimaNota(1, 1));
    // The field receives the last number reserved, 42, and not the next one to use.
    EXPECT_EQ(janela->pnNota, 42);
    EXPECT_EQ(janela->pnSerie, 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Table-driven: each case changes a few columns of the default recipient, looks it up, and
// compares the answer, the messages shown and the two fields filled by the look-up.
TEST_F(Consultas, RecipientLookUp)
{
    // a blank field says which, twice; the answer is the last failing check's text
    const auto vazio = [](const char *rotulo)
    {
        // Each blank field gives a pair of messages, so `vazio("Cidade") + vazio("CEP")` expects
        // four, in the order in which the fields are checked.
        const QString t = QStringLiteral("Validação Dados do Destinatário | ");
        return QStringList{t + QStringLiteral("O Campo ") + QString::fromUtf8(rotulo) +
                               QStringLiteral(" Deve ser Estar corretamente Preenchido p/Emissão da Nota"),
                           t + QStringLiteral("Acerte o Cadastro de Clientes/Fornecedores, por gentileza")};
    };
    // A refusal travels in the same string as the recipient's name and is told apart by the "ERR."
    // prefix.
    const auto recusa = [](const char *texto) { return QStringLiteral("ERR.") + QString::fromUtf8(texto); };
    struct Caso
    {
        const char *nome;
        // The values are SQL literals with their own quotes: `"''"` is an empty text in the
        // database, not an empty C++ string.
        std::map<QString, QString> colunas;
        // Holds the recipient's name when accepted, or "ERR." and the refusal text.
        QString resposta;
        QStringList mensagens;
        QString tipoICMS;
        QString ie;
    };
    const QString nome = QStringLiteral("CLIENTE EXEMPLO LTDA");
    // Messages and answer are separate results. A blank house number shows its pair of messages,
    // yet the name still comes back. Zeroed state and municipality codes show no message, but the
    // answer becomes the municipality refusal. The invalid documents differ from valid ones only
    // in check digits: 98765432000198 passes, and the same number ending in 199 does not.
    const Caso casos[] = {
        {"contribuinte", {}, nome, {}, QStringLiteral("1"), QStringLiteral("110042490114")},
        {"cidade e CEP em branco",
         {{QStringLiteral("cidade"), QStringLiteral("' '")}, {QStringLiteral("cep"), QStringLiteral("''")}},
         recusa("Preencha o Código CEP do Fornecedor"),
         vazio("Cidade") + vazio("CEP"),
         QStringLiteral("1"),
         QStringLiteral("110042490114")},
        {"estado 00, município 00000 e número em branco",
         {{QStringLiteral("cod_uf"), QStringLiteral("'00'")},
          {QStringLiteral("cod_mun"), QStringLiteral("'00000'")},
          {QStringLiteral("numero"), QStringLiteral("''")}},
         recusa("Preencha o Código do Município do Fornecedor"),
         vazio("Pnumero"),
         QStringLiteral("1"),
         QStringLiteral("110042490114")},
        {"número em branco",
         {{QStringLiteral("numero"), QStringLiteral("''")}},
         nome,
         vazio("Pnumero"),
         QStringLiteral("1"),
         QStringLiteral("110042490114")},
        {"pessoa com tip_icms 0",
         {{QStringLiteral("id_cnpj"), QStringLiteral("'00012345678909'")},
          {QStringLiteral("tipo_id"), QStringLiteral("'1'")},
          {QStringLiteral("inscricao"), QStringLiteral("''")}},
         nome,
         {},
         QStringLiteral("9"),
         QString()},
        {"isento", {{QStringLiteral("tip_icms"), QStringLiteral("'1'")}}, nome, {}, QStringLiteral("9"),
         QStringLiteral("110042490114")},
        {"não contribuinte sem inscrição",
         {{QStringLiteral("tip_icms"), QStringLiteral("'2'")}, {QStringLiteral("inscricao"), QStringLiteral("'ISENTO'")}},
         nome,
         {},
         QStringLiteral("9"),
         QString()},
        {"contribuinte com inscrição inválida", {{QStringLiteral("inscricao"), QStringLiteral("'110042490115'")}},
         recusa("Inscrição Estadual Inválida"), {}, QStringLiteral("1"), QString()},
        {"CNPJ inválido", {{QStringLiteral("id_cnpj"), QStringLiteral("'98765432000199'")}},
         recusa("CNPJ Inválido"), {}, QStringLiteral("1"), QStringLiteral("110042490114")},
        {"pessoa com CPF inválido",
         {{QStringLiteral("id_cnpj"), QStringLiteral("'12345678900'")}, {QStringLiteral("tipo_id"), QStringLiteral("'1'")}},
         recusa("CPF Inválido"),
         {},
         QStringLiteral("9"),
         QStringLiteral("110042490114")},
        {"estado desconhecido", {{QStringLiteral("estado"), QStringLiteral("'XX'")}},
         recusa("Inscrição Estadual Inválida"), {}, QStringLiteral("1"), QString()},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        dialogs.clear();
        // Most cases reuse the same CNPJ, so the row of the previous case has to go before the
        // next is inserted.
        exec(QStringLiteral("DELETE FROM fornecclientes"));
        destinatario(c.colunas);
        // The look-up needs the bare number, so the quotes of the SQL literal are cut:
        // `'00012345678909'` has 16 characters, and `mid(1, 14)` leaves the 14 digits. A case that
        // does not change the number uses the default recipient's.
        const auto cnpj = c.colunas.count(QStringLiteral("id_cnpj"))
                              ? c.colunas.at(QStringLiteral("id_cnpj")).mid(1, c.colunas.at(QStringLiteral("id_cnpj")).size() - 2)
                              : QStringLiteral("98765432000198");
        // This call has to come first: the messages and the two fields compared below are its side
        // effects.
        EXPECT_EQ(buscaDestinatario(cnpj), c.resposta);
        EXPECT_EQ(textos(), c.mensagens);
        EXPECT_EQ(janela->pDTipoICMS, c.tipoICMS);
        EXPECT_EQ(janela->pDIE, c.ie);
    }
    // The unknown state's own text, when the registration check does not fail first.
    exec(QStringLiteral("DELETE FROM fornecclientes"));
    // In the table above, state XX was refused for its registration number. Taxpayer type 2 with a
    // blank registration gets past that check, which lets the state's own refusal come through.
    destinatario({{QStringLiteral("estado"), QStringLiteral("'XX'")}, {QStringLiteral("tip_icms"), QStringLiteral("'2'")},
                  {QStringLiteral("inscricao"), QStringLiteral("''")}});
    EXPECT_EQ(buscaDestinatario(QStringLiteral("98765432000198")), recusa("Sigla do Estado Inválida"));

    // A number with no row gives the bare prefix with no text after it.
    EXPECT_EQ(buscaDestinatario(QStringLiteral("11111111111111")), QStringLiteral("ERR."));
}

// The recipient's state is copied to `UF_DDM` for note type "d" and left out for type "V". The
// same recipient serves both halves, so the type alone makes the difference.
TEST_F(Consultas, EntryReturnReadsTheRecipientState)
{
    destinatario({{QStringLiteral("estado"), QStringLiteral("'RJ'")}, {QStringLiteral("tip_icms"), QStringLiteral("'2'")},
                  {QStringLiteral("inscricao"), QStringLiteral("''")}});
    EstadoEmissao e;
    e.tipo_nf = QStringLiteral("d");
    janela->DefineEstado(e);
    // The returned name is ignored here; what matters is what the look-up writes into
    // `janela->estado`, which is why `DefineEstado` has to run before it.
    buscaDestinatario(QStringLiteral("98765432000198"));
    EXPECT_EQ(janela->estado.UF_DDM, QStringLiteral("RJ"));
    e.tipo_nf = QStringLiteral("V");
    janela->DefineEstado(e);
    buscaDestinatario(QStringLiteral("98765432000198"));
    // RJ from the first look-up must not survive the new state.
    EXPECT_EQ(janela->estado.UF_DDM, QString());
}

TEST_F(Consultas, PaidInstallmentBlocksTheDeletion)
{
    // Both calls ask about the same note, series, CNPJ and note id, so only the change made to the
    // table between them can alter the answer.
    const auto paga = [this]
    {
        return janela->ParcelaPaga(QStringLiteral("000000010"), QStringLiteral("001"), QStringLiteral("98765432000198"),
                                   QStringLiteral("01001000000010"));
    };
    // The second row has a payment date but a paid value of zero, and must still count as unpaid:
    // the amount decides, not the date.
    exec(QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, valor, datpag, vlpago) VALUES "
                        "('R', '98765432000198', '000000010', '001', '01', 50, ' ', 0), "
                        "('R', '98765432000198', '000000010', '001', '02', 50, '14/12/2026', 0)"));
    EXPECT_FALSE(paga());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Only installment 02 receives an amount, so the message has to name 02 and not the first row
    // of the note.
    exec(QStringLiteral("UPDATE parcelas SET vlpago = 50 WHERE parcela = '02'"));
    EXPECT_TRUE(paga());
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Exclusão Parcelas | ATENÇÃO: A parcela 02 foi Paga. Não Podemos "
                                                    "excluir antes do Estorno")}));
}

// Each read of the issuing base with its table renamed away: the lost connection said, then what the window says
// of a value it did not get.
TEST_F(Consultas, ReadFailureAndLostConnection)
{
    const QString semConexao = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");
    struct Caso
    {
        const char *tabela;
        std::function<bool()> passo;
        // What the window adds after the lost-connection message; empty when it says nothing more.
        QStringList depois;
    };
    // `ParcelaPaga` also answers false for an installment that is not paid, so in its case the
    // message is what shows that the read failed.
    const Caso casos[] = {
        {"cfop",
         [this] { return janela->Verifica_Cfop(QStringLiteral("5102")); },
         {QStringLiteral("Acesso a Tabela CFOP | CFOP Não Cadastrado")}},
        {"ncm",
         [this] { return janela->Verifica_NCM(QStringLiteral("10063021")); },
         {QStringLiteral("Acesso ao Banco NCM | NCM não Consta em Nosso Banco, tenha Cautela"),
          QStringLiteral("Acesso ao Banco NCM | Iremos Acatar esse NCM mas a Receita poderá Recusar a NFe")}},
        {"fornecclientes",
         [this] { return janela->Testa_Cnpj2(QStringLiteral("98765432000198")); },
         {QStringLiteral("Acesso ao Banco Fornecedores | Acerte o Cadastro de Fornecedores")}},
        {"nfe_lojas", [this] { return janela->LeUltimaNota(1, 1); }, {}},
        {"parcelas",
         [this]
         {
             return janela->ParcelaPaga(QStringLiteral("000000010"), QStringLiteral("001"),
                                        QStringLiteral("98765432000198"), QStringLiteral("01001000000010"));
         },
         {}},
    };
    // The recipient exists throughout, so the refusal in the `fornecclientes` case comes from the
    // missing table and not from a missing row.
    destinatario({});
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela);
        // `arg` fills both places of `%1`, giving for instance `ALTER TABLE cfop RENAME TO
        // cfop_fora`.
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
        dialogs.clear();
        // The result is kept and checked later, so that the table gets its name back first.
        const bool passou = c.passo();
        exec(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
        EXPECT_FALSE(passou);
        EXPECT_EQ(textos(), QStringList{semConexao} + c.depois);
    }
}

// The store of destination and a product whose tables are gone: the lost connection said, then what the window says
// of the value it did not get; nothing logged, the connection kept.
TEST_F(Consultas, StoreOfDestinationAndProductUnread)
{
    const QString semConexao = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");
    // Output argument of `LeProduto`. The product step captures it by reference and checks it
    // inside the step, straight after the call.
    QString resultado;
    const struct
    {
        const char *tabela;
        std::function<void()> passo;
        QStringList textos;
    } casos[] = {
        {"lojas", [this] { janela->LeLojaDestino(1); }, {semConexao}},
        {"produtos",
         [&]
         {
             janela->LeProduto(QStringLiteral("1"), QStringLiteral("01"), resultado, QStringLiteral("3"),
                               QStringLiteral("SP"));
             EXPECT_EQ(resultado, QStringLiteral("ERR."));
         },
         {semConexao, QStringLiteral("Acesso ao Banco Produtos | Produto não Encontrado")}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.tabela);
        // Emptied for each case, so the zero count below speaks of this step only.
        exec(QStringLiteral("DELETE FROM erros"));
        dialogs.clear();
        semTabela(QString::fromLatin1(c.tabela), c.passo);
        EXPECT_EQ(textos(), c.textos);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0"));
        EXPECT_TRUE(dm.FDConnection1.connected());
    }
}

TEST_F(Consultas, MessageFilesAreDeletedAndNotesKept)
{
    const QString pasta = home() + QStringLiteral("/xml");
    janela->Public_PathSalvar = pasta;
    // `mkpath` creates the missing parents too, so this one call makes both the base folder and
    // its month subfolder.
    QDir().mkpath(pasta + QStringLiteral("/202612"));
    // The same key appears in names that are deleted and in names that are kept, so the key itself
    // cannot be what decides.
    const QString chave1 = QStringLiteral("35261211222333000181550010000000421000000010");
    const QStringList apagados = {QStringLiteral("1-env-lot.xml"), QStringLiteral("1-env-lot-soap.xml"),
                                  QStringLiteral("1-pro-lot.xml"),
                                  QStringLiteral("352612112223330001815500100000004200000004-ped-inu.xml"),
                                  QStringLiteral("110111") + chave1 + QStringLiteral("01-procEventoNFe.xml")};
    // The last entry has the same file name as a deleted one but lies in the subfolder, which
    // shows that the clean-up stays at the top level. The upper-case and mixed-case endings must
    // be kept as well.
    const QStringList mantidos = {QStringLiteral("20261214103000-sta.xml"), chave1 + QStringLiteral("-nfe.xml"),
                                  chave1 + QStringLiteral("-NFE.XML"), chave1 + QStringLiteral("-Carta.Xml"),
                                  chave1 + QStringLiteral("-Cancelamento.Xml"), QStringLiteral("202612/1-env-lot.xml")};
    for (const QString &n : apagados + mantidos)
    {
        QFile f(pasta + u'/' + n);
        // The assertion stops the test if a file cannot be created; otherwise a file that never
        // existed would pass as deleted.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n.toStdString();
    }
    // It takes no argument: the folder comes from `Public_PathSalvar`, which therefore has to be
    // set beforehand.
    janela->ApagarSoap();
    for (const QString &n : apagados)
        EXPECT_FALSE(QFile::exists(pasta + u'/' + n)) << n.toStdString();
    for (const QString &n : mantidos)
        EXPECT_TRUE(QFile::exists(pasta + u'/' + n)) << n.toStdString();
}
} // namespace

namespace
{
// A second empty fixture, which reports the window's creation and closing as a separate suite.
class Ciclo : public BaseNFeTeste
{
};

TEST_F(Ciclo, CreationAndClosing)
{
    EXPECT_EQ(janela->windowTitle(), QStringLiteral(" Form Base NFe"));
    EXPECT_EQ(janela->pnNota, 0);
    EXPECT_EQ(janela->Public_Recebimento, 0);
    EXPECT_EQ(janela->pMatriz_CstIpi.size(), 7);
    EXPECT_EQ(janela->pMatriz_CstIpi.at(1), QStringLiteral("51-Saída Tributada c/Alíquota Zero"));
    // Creating the window is enough to register it: the look-up by type returns the very object
    // the fixture holds.
    EXPECT_EQ(forms::aberta<TBaseNFe>(), janela.get());
    // Without an open connection at this point, the check after `FormClose` would prove nothing.
    ASSERT_TRUE(dm.FDConnection1.connected());
    janela->FormClose();
    EXPECT_FALSE(dm.FDConnection1.connected());

    // The answer is set before the question is asked, because `Confirma` needs it during the call.
    dialogs.answerNo();
    EXPECT_FALSE(janela->Confirma(QStringLiteral("Continua ?")));
    // An empty caption is the program's name.
    janela->Mensagem(QStringLiteral("Aviso"), QString());
    // The list was never cleared in this test, so it also shows that creating and closing the
    // window gave no message.
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Continua ?"), QStringLiteral("Velquor | Aviso")}));
}
} // namespace
