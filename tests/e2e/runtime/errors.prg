* A run-time fault of a generated program: a database file that is missing.
PROCEDURE main
  CLEAR
  @ 0, 0 SAY 'Opening the orders'
  USE NOSUCH NEW
RETURN
