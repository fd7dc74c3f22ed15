; A small ROM laid out as a BASIC ROM is: a keyword table at C054 (each
; entry a byte whose low 4 bits are the keyword's length, the keyword, its
; 2-byte token and its routine's address), and a program that only idles.
; The BASIC save and load tests put a tokenised program in RAM themselves.

            ORG &C000
reset:      LDI S,&7BFF
idle:       BCH idle

            ORG &C054
            DB &55,"PRINT",&F0,&97,&C0,&03
            DB &54,"GOTO",&F1,&92,&C0,&03
            DB &52,"IF",&F1,&96,&C0,&03
            DB &54,"THEN",&F1,&AE,&C0,&03
            DB &53,"FOR",&F1,&A5,&C0,&03
            DB &52,"TO",&F1,&B1,&C0,&03
            DB &54,"NEXT",&F1,&9A,&C0,&03
            DB &53,"END",&F1,&8E,&C0,&03
            DB &53,"SIN",&F1,&7D,&C0,&03
            DB &55,"INPUT",&F0,&91,&C0,&03
            DB 0                ; the end of the table

            ORG &FFF8
            DW reset, reset, reset, reset
