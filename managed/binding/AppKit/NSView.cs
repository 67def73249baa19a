using System;

using Foundation;
using Kestavo.Bridging;

namespace AppKit {
	[NativeClass ("NSView")]
	public class NSView : NSResponder {
		public NSView ()
		{
		}

		public NSView (NSCoder coder)
			: base (coder)
		{
		}

		protected internal NSView (IntPtr handle)
			: base (handle)
		{
		}

		protected NSView (NSObjectFlag flag)
			: base (flag)
		{
		}
	}
}
