// The page's Date, and with it the program's date, moved to noon of a day (month 1-12), the
// clock running on from there. The tests' drivers (page_driver.py, firefox_stills.mjs) call
// it before the page's own scripts run.
(year, month, day) => {
    const RealDate = Date;
    const offset = new RealDate(year, month - 1, day, 12).getTime() - RealDate.now();
    class ShiftedDate extends RealDate {
        constructor(...args) { super(...(args.length ? args : [RealDate.now() + offset])); }
        static now() { return RealDate.now() + offset; }
    }
    globalThis.Date = ShiftedDate;
}
