-- Family keys stored with the quantity as typed or shortened ("…2", "…2,0") take the one form ("…2,00"), so
-- that the family searches, which compare the stored text, find every member. The index on the normal form is
-- rebuilt, since that form changed.
UPDATE produtos SET familia = familia_normal(familia) WHERE familia IS DISTINCT FROM familia_normal(familia);
REINDEX INDEX produtos_familia_normal;
