// The web policy delegates: the one named after the protocol and the binding's own.
using System;

using Kestavo.Bridging;
using Foundation;

namespace WebKit {
	[NativeClass ("WebPolicyDelegate")]
	public class WebPolicyDelegate : NSObject {
		protected internal WebPolicyDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("WebKit_LocalPolicyDelegate")]
	public class LocalPolicyDelegate : NSObject {
		protected internal LocalPolicyDelegate (IntPtr handle) : base (handle)
		{
		}
	}
}
